#include "faretool/gtfstable.h"

#include "faretool/csvreader.h"
#include "faretool/gtfserror.h"

#include <QStringDecoder>

GtfsTable GtfsTable::parse(const QByteArray& bytes, const QString& fileName) {
    GtfsTable table;
    table.m_fileName = fileName;
    // Decoded whole only to learn whether it is UTF-8 (the decoder works when its result is
    // taken); the fields are decoded one by one below.
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString whole = decoder.decode(bytes);
    if (decoder.hasError())
        throw GtfsError(QStringLiteral("%1: it is not UTF-8 text").arg(fileName));
    CsvReader reader(bytes);
    bool haveHeader = false;
    try {
        while (std::optional<CsvReader::Record> record = reader.next()) {
            if (record->blank) continue;
            std::vector<QString> values;
            values.reserve(record->fields.size());
            for (const QByteArray& field : record->fields)
                values.push_back(QString::fromUtf8(field));
            if (!haveHeader) {
                for (QString& name : values) name = name.trimmed();
                table.m_header = std::move(values);
                haveHeader = true;
            } else {
                table.m_rows.push_back(std::move(values));
            }
        }
    } catch (const CsvReader::Error& e) {
        throw GtfsError(fileName +
                        QStringLiteral(": line %1, field %2: ").arg(e.line()).arg(e.column()) +
                        e.message());
    }
    if (!haveHeader)
        throw GtfsError(
            QStringLiteral("%1: the file is empty; it needs at least its header").arg(fileName));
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
    const std::vector<QString>& values = m_rows[size_t(row)];
    return column >= 0 && size_t(column) < values.size() ? values[size_t(column)] : QString();
}
