/*
 * Turns the settings records into the file's bytes and back. Both directions run the same walk,
 * forEachStoredField(), with a Writer that appends each field or a Reader that fills it from the
 * next bytes, so the order is written down once and the two cannot drift apart. The bytes carry no
 * field names or types: moving, adding or resizing a visit changes the meaning of everything after
 * it.
 */
#include "settings/inicodec.h"

#include "platform/apperror.h"
#include "platform/cp932.h"

#include <QtEndian>

#include <limits>
#include <type_traits>

namespace inicodec {
namespace {

constexpr int16_t kCellCount = 24;

// Every stored field in file order. The cell count is not a field of the records: the
// caller hands in what to write, or where to put what is read.
template <typename Records, typename Visit>
void forEachStoredField(Records& records, int16_t& cellCount, Visit&& visit) {
    forEachOptionField(records.OptionInfo, [&](Setting, auto& field) { visit(field); });
    auto& ctrl = records.CtrlDataInfo;
    visit(ctrl.InputMode);
    visit(ctrl.ScrollSpeed);
    visit(ctrl.ScrollInterval);
    visit(ctrl.LateNightFare);
    visit(ctrl.PreviewOpen);
    visit(ctrl.CtlLeft);
    visit(ctrl.CtlTop);
    visit(records.FormInfo.BoardLeft);
    visit(records.FormInfo.BoardTop);
    // No element count is stored for the colours, so the length of the array is itself part of the
    // layout.
    for (auto& colour : records.CustomColors) visit(colour);
    visit(cellCount);
    for (auto& format : records.DegitFormat) {
        visit(format.Shift);
        visit(format.ZeroMode);
        visit(format.FillZero);
    }
}

class Writer {
public:
    template <typename T>
    requires std::is_integral_v<T>
    void operator()(T value) {
        char bytes[sizeof(T)];
        qToLittleEndian<T>(value, bytes);
        m_out.append(bytes, sizeof(T));
    }
    void operator()(const QString& text) {
        // The count is of encoded bytes, not characters: three kanji are stored as a count of 6
        // and six bytes.
        const QByteArray bytes = cp932::encode(text);
        // Checked before the cast, which would turn 65536 into 0 and leave the text's bytes to be
        // read as the next fields.
        if (bytes.size() > std::numeric_limits<uint16_t>::max())
            throw AppError(ErrorNumber::Overflow);
        (*this)(uint16_t(bytes.size()));
        m_out.append(bytes);
    }
    QByteArray result() const { return m_out; }

private:
    QByteArray m_out;
};

class Reader {
public:
    explicit Reader(const QByteArray& bytes) : m_bytes(bytes) {}

    template <typename T>
    requires std::is_integral_v<T>
    void operator()(T& value) {
        // Assembled byte by byte: GCC cannot see that take() throws before an empty array is
        // read and warns about the unaligned load qFromLittleEndian would make.
        using Unsigned = std::make_unsigned_t<T>;
        const auto* bytes = reinterpret_cast<const unsigned char*>(take(sizeof(T)));
        Unsigned raw = 0;
        // The lowest byte comes first: 18 00 gives 24. Gathering in the unsigned type keeps the
        // sign out of the shifts; FF FF gives 65535, which becomes −1 as an int16_t.
        for (size_t i = 0; i < sizeof(T); ++i) raw = Unsigned(raw | Unsigned(bytes[i]) << (8 * i));
        value = T(raw);
    }
    void operator()(QString& text) {
        uint16_t length = 0;
        (*this)(length);
        text = cp932::decode(QByteArray(take(length), length));
    }

private:
    const char* take(qsizetype length) {
        // Tested before the position moves. An empty text at the very end asks for 0 bytes and
        // passes.
        if (m_bytes.size() - m_position < length) throw AppError(ErrorNumber::InputPastEndOfFile);
        const char* at = m_bytes.constData() + m_position;
        m_position += length;
        return at;
    }

    // Only a reference, so the array must outlive the Reader, as decode()'s argument does.
    const QByteArray& m_bytes;
    qsizetype m_position = 0;
};

}  // namespace

QByteArray encode(const SettingsRecords& records) {
    Writer writer;
    int16_t cellCount = kCellCount;
    // The writer is passed by reference through Visit&&, so the bytes collect in this object and
    // can be fetched below.
    forEachStoredField(records, cellCount, writer);
    return writer.result();
}

SettingsRecords decode(const QByteArray& bytes) {
    SettingsRecords records;
    Reader reader(bytes);
    int16_t cellCount = 0;
    forEachStoredField(records, cellCount, reader);
    return records;
}

}  // namespace inicodec
