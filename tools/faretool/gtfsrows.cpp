/*
 * Wraps a CSV stream so that its first record becomes the column names and each later one is a
 * counted row. The constructor consumes the header, so the first next() moves to the first data
 * row.
 */
#include "faretool/gtfsrows.h"

#include "faretool/gtfserror.h"

// The stream refers to *m_source, since the parameter is empty after the move; m_source must
// therefore stay declared before m_stream.
GtfsRows::GtfsRows(std::unique_ptr<ByteSource> source, QString where, qint64 maxRows)
    : m_source(std::move(source)), m_stream(*m_source, std::move(where)), m_maxRows(maxRows) {
    if (!m_stream.next())
        throw GtfsError(QStringLiteral("%1: the file is empty; it needs at least its header")
                            .arg(m_stream.where()));
    for (qsizetype c = 0; c < m_stream.size(); ++c)
        m_header.push_back(QString::fromUtf8(m_stream.field(c)).trimmed());
}

int GtfsRows::column(QStringView name) const {
    // With a repeated header name, the first column wins.
    for (size_t c = 0; c < m_header.size(); ++c)
        if (m_header[c] == name) return int(c);
    return -1;
}

int GtfsRows::requireColumn(QStringView name) const {
    const int c = column(name);
    if (c < 0)
        throw GtfsError(QStringLiteral("%1: the header has no column %2").arg(where(), name));
    return c;
}

bool GtfsRows::next() {
    if (!m_stream.next()) return false;
    // Row number maxRows is still accepted; the one after it throws.
    if (++m_rows > m_maxRows)
        throw GtfsError(QStringLiteral("%1: more than %2 rows after the header, more than a "
                                       "feed's file holds; nothing is imported")
                            .arg(where(), QString::number(m_maxRows)));
    return true;
}
