#pragma once
// One file of a GTFS feed read whole: a header row names the columns and values are looked up
// by those names, so feeds whose producers order or add columns differently read the same.
// CSV by RFC 4180 (csvreader.h), UTF-8 with or without a byte-order mark. Lenient where
// producers are loose: a row shorter than the header reads empty in its missing columns, a
// blank line is skipped, blanks around a header name are ignored. What the values mean is the
// caller's business.
//   stop_id,stop_name        table.column(u"stop_name") == 1
//   0391_A,工大              table.value(0, 1) == u"工大"
#include <QByteArray>
#include <QString>
#include <QStringView>

#include <vector>

class GtfsTable final {
public:
    // Throws GtfsError naming fileName and the line for a quote out of place, text that is not
    // UTF-8 or a file without a header.
    static GtfsTable parse(const QByteArray& bytes, const QString& fileName);

    const QString& fileName() const { return m_fileName; }
    // The column's index, or -1 when the header does not name it.
    int column(QStringView name) const;
    // Like column(), but a missing column is an error that names the file and the column.
    int requireColumn(QStringView name) const;

    qsizetype rowCount() const { return qsizetype(m_rows.size()); }
    // The value at a row (0-based, after the header) and column; empty for column -1.
    QString value(qsizetype row, int column) const;

private:
    QString m_fileName;
    std::vector<QString> m_header;
    std::vector<std::vector<QString>> m_rows;
};
