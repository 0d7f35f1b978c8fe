#pragma once
// One file of a GTFS feed read row by row (csvstream.h) instead of whole: what the import does
// with the files that grow with the timetable, stop_times.txt above all. The header row names
// the columns, as in GtfsTable: values are looked up by those names, a row shorter than the
// header reads empty in its missing columns, blanks around a header name are ignored. Only
// the fields asked for are decoded.
//   std::unique_ptr<GtfsRows> rows = feed.rows("stop_times.txt");
//   const int trip = rows.requireColumn(u"trip_id");
//   while (rows.next()) use(rows.bytes(trip));
#include "faretool/csvstream.h"

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <memory>
#include <vector>

class GtfsRows final {
public:
    // Reads the header; throws GtfsError for a file without one. maxRows bounds the rows after
    // it.
    GtfsRows(std::unique_ptr<ByteSource> source, QString where, qint64 maxRows);

    const QString& where() const { return m_stream.where(); }
    // The column's index, or -1 when the header does not name it.
    int column(QStringView name) const;
    // Like column(), but a missing column is an error that names the file and the column.
    int requireColumn(QStringView name) const;

    // The next row; false at the end. Throws GtfsError as CsvStream does, and past maxRows.
    bool next();
    // Rows read so far, the current one included.
    qint64 row() const { return m_rows; }
    int line() const { return m_stream.line(); }
    // The field's bytes in the current row, valid until next(); empty for column -1.
    QByteArrayView bytes(int column) const { return m_stream.field(column); }
    QString value(int column) const { return QString::fromUtf8(bytes(column)); }

private:
    std::unique_ptr<ByteSource> m_source;
    CsvStream m_stream;
    qint64 m_maxRows;
    qint64 m_rows = 0;
    std::vector<QString> m_header;
};
