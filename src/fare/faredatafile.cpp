/*
 * Turns a fare data file into table rows, and rows back into the same bytes. Callers open the
 * file, take the row count, then read the records; both reads advance the same device, so the
 * count must be read first. Records are collected in a vector, and copyIntoTable() is a separate
 * step, so an error while reading leaves the table untouched.
 */
#include "fare/faredatafile.h"

#include "fare/dataio.h"
#include "platform/apperror.h"
#include "platform/cp932.h"
#include "platform/regularfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace {

// A short read becomes an exception, so callers can decode the result without checking its length.
QByteArray readExactly(QIODevice& device, qint64 length) {
    QByteArray bytes = device.read(length);
    if (bytes.size() == length) return bytes;
    // A file that fails to read is not a file that ended early: the user is to look at the
    // disk, not at the file.
    const auto* file = qobject_cast<const QFileDevice*>(&device);
    if (file && file->error() == QFileDevice::ReadError) throw AppError(ErrorNumber::DeviceIoError);
    throw AppError(ErrorNumber::InputPastEndOfFile);
}

template <typename T>
T readLittleEndian(QIODevice& device) {
    const QByteArray bytes = readExactly(device, sizeof(T));
    return qFromLittleEndian<T>(bytes.constData());
}

template <typename T>
void appendLittleEndian(QByteArray& out, T value) {
    char bytes[sizeof(T)];
    qToLittleEndian<T>(value, bytes);
    out.append(bytes, sizeof(T));
}

}  // namespace

void openFareDataFile(QFile& file) {
    const QFileInfo info(file.fileName());
    try {
        requireRegularFile(file.fileName());
    } catch (const AppError& e) {
        // A missing folder first shows up as a missing file; looking at the parent folder tells
        // the two apart.
        if (e.number() == int(ErrorNumber::FileNotFound) && !info.dir().exists())
            throw AppError(ErrorNumber::PathNotFound);
        throw;
    }
    if (file.open(QIODevice::ReadOnly)) return;
    // Gone between the look and the open.
    if (!QFileInfo::exists(file.fileName())) throw AppError(ErrorNumber::FileNotFound);
    throw AppError(ErrorNumber::PathFileAccessError);
}

int16_t FareDataReader::readRowCount() { return readLittleEndian<int16_t>(m_device); }

std::vector<FareRow> FareDataReader::readRecords(int count) {
    std::vector<FareRow> rows;
    // Zero or a negative count gives no rows; a negative one cast to size_t would ask reserve()
    // for a huge size.
    if (count <= 0) return rows;
    rows.reserve(size_t(count));
    for (int r = 0; r < count; ++r) {
        FareRow row;
        const auto nameLength = readLittleEndian<uint16_t>(m_device);
        row.StopName = cp932::decode(readExactly(m_device, nameLength));
        row.TicketNo = readLittleEndian<int16_t>(m_device);
        // All 150 values are read as one block of 300 bytes; value k starts at byte 2k, so the
        // last is at 298.
        const QByteArray data = readExactly(m_device, 2 * FareRow::kDataColumns);
        for (int k = 0; k < FareRow::kDataColumns; ++k)
            row.Data[size_t(k)] = qFromLittleEndian<int16_t>(data.constData() + 2 * k);
        rows.push_back(std::move(row));
    }
    return rows;
}

void copyIntoTable(const std::vector<FareRow>& rows, FareTable& table) {
    // Checked before clearing, so too many rows leave the old table intact.
    if (rows.size() > size_t(FareTable::kRows)) throw AppError(ErrorNumber::SubscriptOutOfRange);
    dataio::ClearFareTable(table);
    int r = 1;
    for (const FareRow& row : rows) {
        dataio::SetFareCell(table, r, 1, row.StopName);
        dataio::SetFareCell(table, r, 2, row.TicketNo);
        for (int c = 3; c <= FareRow::kDataColumns + 2; ++c)
            dataio::SetFareCell(table, r, c, row.data(c - 2));
        ++r;
    }
}

// A stop name of 4 encoded bytes makes a record of 2 + 4 + 2 + 300 = 308 bytes.
QByteArray encodeFareData(const std::vector<FareRow>& rows) {
    QByteArray out;
    appendLittleEndian<int16_t>(out, int16_t(rows.size()));
    for (const FareRow& row : rows) {
        const QByteArray name = cp932::encode(row.StopName);
        appendLittleEndian<uint16_t>(out, uint16_t(name.size()));
        out.append(name);
        appendLittleEndian<int16_t>(out, row.TicketNo);
        for (int16_t v : row.Data) appendLittleEndian<int16_t>(out, v);
    }
    return out;
}
