#include "faretool/gtfstable.h"

#include "faretool/csvreader.h"
#include "faretool/gtfserror.h"

#include <QStringDecoder>

#include <algorithm>

GtfsTable GtfsTable::parse(const QByteArray& bytes, const QString& fileName, qsizetype maxRows) {
    GtfsTable table;
    table.m_fileName = fileName;
    // Decoded piece by piece only to learn whether it is UTF-8 (the decoder works when its
    // result is taken, and keeps a character cut between two pieces); the fields are decoded
    // when asked for.
    QStringDecoder decoder(QStringDecoder::Utf8);
    constexpr qsizetype kPiece = 1 << 20;
    for (qsizetype at = 0; at < bytes.size() && !decoder.hasError(); at += kPiece)
        [[maybe_unused]] const QString piece =
            decoder.decode(QByteArrayView(bytes).sliced(at, std::min(kPiece, bytes.size() - at)));
    [[maybe_unused]] const QString rest = decoder.decode(QByteArrayView());
    if (decoder.hasError())
        throw GtfsError(QStringLiteral("%1: it is not UTF-8 text").arg(fileName));
    // Fields never hold more than the file: the text fits, and so do 32-bit offsets into it,
    // as the feed's bound on a file keeps it far below 4 GiB.
    table.m_text.reserve(bytes.size());
    CsvReader reader(bytes);
    bool haveHeader = false;
    try {
        while (std::optional<CsvReader::Record> record = reader.next()) {
            if (record->blank) continue;
            if (!haveHeader) {
                for (const QByteArray& field : record->fields)
                    table.m_header.push_back(QString::fromUtf8(field).trimmed());
                haveHeader = true;
                continue;
            }
            if (table.rowCount() >= maxRows)
                throw GtfsError(QStringLiteral("%1: more than %2 rows after the header, more "
                                               "than a feed's file holds; nothing is imported")
                                    .arg(fileName, QString::number(maxRows)));
            for (const QByteArray& field : record->fields) {
                table.m_text += field;
                table.m_fieldEnds.push_back(quint32(table.m_text.size()));
            }
            table.m_rowStarts.push_back(quint32(table.m_fieldEnds.size()));
        }
    } catch (const CsvReader::Error& e) {
        throw GtfsError(fileName + QStringLiteral(":%1:%2: ").arg(e.line()).arg(e.column()) +
                        e.message());
    }
    if (!haveHeader)
        throw GtfsError(
            QStringLiteral("%1: the file is empty; it needs at least its header").arg(fileName));
    table.m_text.squeeze();
    return table;
}

int GtfsTable::column(QStringView name) const {
    for (size_t c = 0; c < m_header.size(); ++c)
        if (m_header[c] == name) return int(c);
    return -1;
}

int GtfsTable::requireColumn(QStringView name) const {
    const int c = column(name);
    if (c < 0)
        throw GtfsError(QStringLiteral("%1: the header has no column %2").arg(m_fileName, name));
    return c;
}

QString GtfsTable::value(qsizetype row, int column) const {
    const size_t first = m_rowStarts[size_t(row)];
    const size_t fields = m_rowStarts[size_t(row) + 1] - first;
    if (column < 0 || size_t(column) >= fields) return QString();
    const size_t field = first + size_t(column);
    const quint32 begin = field == 0 ? 0 : m_fieldEnds[field - 1];
    return QString::fromUtf8(m_text.constData() + begin, qsizetype(m_fieldEnds[field] - begin));
}
