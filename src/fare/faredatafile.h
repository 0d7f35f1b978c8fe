#pragma once
// Reads a route's fare data file (".hy3"): little-endian, no padding, a 16-bit row count N
// and then N records of
//   uint16 L | L bytes of stop name (code page 932) | int16 TicketNo | 150 × int16 Data.
// The count comes first on its own so that the caller can refuse a count of 0, a negative
// one, one too small for the section, or one above 301 before any record is read. A file
// that ends before N complete records is refused as a whole (input past end of file), so
// the table is never half-filled; one whose reading fails is refused as a device I/O error.
// Bytes after the N-th record are ignored.
#include "fare/faretable.h"

#include <QIODevice>

class QFile;

#include <vector>

// Opens the fare file for reading once it is known to be a regular file (links followed), so
// that a pipe or a device in its place is refused instead of waited on. Raises the error its
// failure stands for: 76 when its folder is missing, 53 when the file is, 75 for anything but
// a regular file or a file that cannot be opened, 75 with its own description for a link loop.
void openFareDataFile(QFile& file);

class FareDataReader final {
public:
    // Reads from the device's current position; the device stays the caller's.
    explicit FareDataReader(QIODevice& device) : m_device(device) {}

    int16_t readRowCount();
    std::vector<FareRow> readRecords(int count);

private:
    QIODevice& m_device;
};

// Clears the table and copies the rows in through the table's cell writer, row 1 first.
void copyIntoTable(const std::vector<FareRow>& rows, FareTable& table = fareTable());

// The same layout written out: for tools and tests that make fare files.
QByteArray encodeFareData(const std::vector<FareRow>& rows);
