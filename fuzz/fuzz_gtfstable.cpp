// One file of a GTFS feed as the import reads it: any bytes give a table or a GtfsError, and
// the table's values are asked for as the fares and readings ask, never a crash. The same
// bytes read row by row, three bytes at a time, give the same records as the whole-file
// reader, or an error where it gives one.
#include "faretool/csvreader.h"
#include "faretool/csvstream.h"
#include "faretool/gtfserror.h"
#include "faretool/gtfsfares.h"
#include "faretool/gtfsreadings.h"
#include "faretool/gtfstable.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

class Pieces final : public ByteSource {
public:
    explicit Pieces(const QByteArray& bytes) : m_bytes(bytes) {}
    qsizetype read(char* into, qsizetype most) override {
        const qsizetype n = std::min({most, qsizetype(3), m_bytes.size() - m_at});
        std::memcpy(into, m_bytes.constData() + m_at, size_t(n));
        m_at += n;
        return n;
    }

private:
    const QByteArray& m_bytes;
    qsizetype m_at = 0;
};

using Records = std::vector<std::vector<QByteArray>>;

// The records that are not blank, or false for an error.
bool whole(const QByteArray& bytes, Records& out) {
    try {
        CsvReader reader(bytes);
        while (std::optional<CsvReader::Record> r = reader.next())
            if (!r->blank) out.push_back(r->fields);
    } catch (const CsvReader::Error&) {
        return false;
    }
    return true;
}

bool streamed(const QByteArray& bytes, Records& out, bool& notUtf8) {
    Pieces source(bytes);
    try {
        CsvStream stream(source, QStringLiteral("fuzz.txt"));
        while (stream.next()) {
            std::vector<QByteArray> fields;
            for (qsizetype f = 0; f < stream.size(); ++f)
                fields.push_back(stream.field(f).toByteArray());
            out.push_back(fields);
        }
    } catch (const GtfsError& e) {
        notUtf8 = e.message().endsWith(QLatin1String("it is not UTF-8 text"));
        return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    Records a, b;
    bool notUtf8 = false;
    const bool wholeRead = whole(bytes, a);
    const bool streamRead = streamed(bytes, b, notUtf8);
    // The stream also refuses text that is not UTF-8, which the whole reader leaves to its
    // caller; otherwise the two agree.
    if (!notUtf8 && (wholeRead != streamRead || (wholeRead && a != b))) __builtin_trap();
    try {
        const GtfsTable table = GtfsTable::parse(bytes, QStringLiteral("fuzz.txt"));
        for (qsizetype r = 0; r < table.rowCount(); ++r) (void)table.value(r, int(r % 7) - 1);
        const auto first = [&](int column) {
            return table.rowCount() > 0 ? table.value(0, column) : QString();
        };
        // The same file as rules and as prices: every column the lookup needs may be missing.
        const GtfsFares fares(table, table, first(1));
        (void)fares.fare(first(2), first(3));
        const GtfsReadings readings(&table);
        (void)readings.reading(QStringLiteral("stops"), QStringLiteral("stop_name"), first(0),
                               first(1));
    } catch (const GtfsError&) {
        // A refused file is an answer, not a fault.
    }
    return 0;
}
