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
    // Far beyond a real feed's stop_times.txt (a few million rows), and small enough that the
    // rows of a zip bomb never fill the memory.
    static constexpr qsizetype kMaxRows = 8'000'000;

    // Throws GtfsError naming fileName and the line for a quote out of place, text that is not
    // UTF-8, a file without a header or one of more than maxRows rows after it.
    static GtfsTable parse(const QByteArray& bytes, const QString& fileName,
                           qsizetype maxRows = kMaxRows);

    const QString& fileName() const { return m_fileName; }
    // The column's index, or -1 when the header does not name it.
    int column(QStringView name) const;
    // Like column(), but a missing column is an error that names the file and the column.
    int requireColumn(QStringView name) const;

    qsizetype rowCount() const { return qsizetype(m_rowStarts.size()) - 1; }
    // The value at a row (0-based, after the header) and column; empty for column -1.
    QString value(qsizetype row, int column) const;

private:
    // The fields' bytes back to back, decoded only when asked for: a field costs 4 bytes
    // beside its text, where a QString each would cost ten times the file.
    QString m_fileName;
    std::vector<QString> m_header;
    QByteArray m_text;
    std::vector<quint32> m_fieldEnds;     // end of each field in m_text, row after row
    std::vector<quint32> m_rowStarts{0};  // index of each row's first field, then one past
};
