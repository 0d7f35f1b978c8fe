/*
 * Turns fare CSV text into rows and rows back into text. Reading takes the header first, because
 * its column count is what each later record must match; then every field is converted under its
 * line and column number, so that a fault can be told as a FareCsvError naming the place. Names
 * are tested against code page 932 on the way in, though the rows keep them as QString. Writing
 * uses the header names that reading demands.
 */
#include "faretool/farecsv.h"

#include "faretool/csvreader.h"
#include "faretool/toolinput.h"
#include "platform/cp932.h"

#include <QStringDecoder>

#include <algorithm>
#include <optional>

namespace {

constexpr int kFixedColumns = 2;  // StopName, TicketNo
constexpr int kMaxNameBytes = 0xFFFF;
constexpr int kMinWrittenDataColumns = 24;

// The header must name the columns exactly so, so a column's number also gives its name.
QString columnName(int column) {
    // Column numbers are 1-based over the whole row, so column 5 is Data3. Past the last data
    // column the name is empty.
    if (column == 1) return QStringLiteral("StopName");
    if (column == 2) return QStringLiteral("TicketNo");
    if (column <= kFixedColumns + FareRow::kDataColumns)
        return QStringLiteral("Data%1").arg(column - kFixedColumns);
    return {};
}

// Column 0 means the line as a whole and gives an empty column name.
[[noreturn]] void fail(int line, int column, const QString& message) {
    throw FareCsvError(line, column, column > 0 ? columnName(column) : QString(), message);
}

// The next record, with the reader's faults told as the fare CSV tells its own.
std::optional<CsvReader::Record> nextRecord(CsvReader& reader) {
    std::optional<CsvReader::Record> record;
    try {
        record = reader.next();
    } catch (const CsvReader::Error& e) {
        fail(e.line(), e.column(), e.message());
    }
    // This holds for the header too: a file that starts with a blank line is refused here, not
    // read as empty.
    if (record && record->blank)
        fail(record->line, 0,
             QStringLiteral("a blank line; every line after the header is a stop"));
    return record;
}

QString decodeUtf8(const QByteArray& bytes, int line, int column) {
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder(bytes);
    // Asked after the conversion, because bad bytes become replacement characters and do not stop
    // the decoder.
    if (decoder.hasError()) fail(line, column, QStringLiteral("it is not valid UTF-8"));
    return text;
}

int16_t readInt16(const QByteArray& bytes, int line, int column) {
    if (bytes.isEmpty()) fail(line, column, QStringLiteral("it is empty; write 0 for nothing"));
    // The digits are checked by hand because toLongLong() would also take a leading plus sign or
    // spaces around the number. A lone "-" leaves no characters to test and passes all_of, so it
    // is refused separately below.
    const bool digits = std::all_of(bytes.begin() + (bytes.startsWith('-') ? 1 : 0), bytes.end(),
                                    [](char c) { return c >= '0' && c <= '9'; });
    if (!digits || bytes == "-")
        fail(line, column,
             QStringLiteral("\"%1\" is not a whole number")
                 .arg(quotedField(decodeUtf8(bytes, line, column))));
    bool ok = false;
    // Read wider than needed so that 40000 converts and then fails the range test; a number too
    // long even for this clears ok and gets the same message.
    const long long value = bytes.toLongLong(&ok);
    if (!ok || value < INT16_MIN || value > INT16_MAX)
        fail(line, column,
             QStringLiteral("%1 does not fit in 16 bits (-32768 to 32767)")
                 .arg(quotedField(QString::fromLatin1(bytes))));
    return int16_t(value);
}

// The characters of a name that come back different from code page 932, each once.
QString charactersLost(const QString& name) {
    QString lost;
    for (qsizetype i = 0; i < name.size();) {
        // A surrogate pair is taken as one character, since half of it could not be encoded by
        // itself.
        const qsizetype length = name[i].isHighSurrogate() && i + 1 < name.size() ? 2 : 1;
        const QString character = name.mid(i, length);
        if (cp932::decode(cp932::encode(character)) != character && !lost.contains(character))
            lost += character;
        i += length;
    }
    return lost;
}

QString readStopName(const QByteArray& bytes, int line) {
    const QString name = decodeUtf8(bytes, line, 1);
    // A quoted field may hold line ends, so they can reach this point and are refused with the
    // other control characters; a tab is told as U+0009.
    for (QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            fail(line, 1,
                 QStringLiteral("it holds a control character (U+%1); a stop name is one line")
                     .arg(QString::number(c.unicode(), 16).toUpper().rightJustified(4, u'0')));
    }
    // The whole name must survive encoding and decoding; charactersLost() is called only after
    // that fails, to tell which characters are to blame.
    const QByteArray encoded = cp932::encode(name);
    if (cp932::decode(encoded) != name)
        fail(line, 1,
             QStringLiteral("code page 932 cannot hold \"%1\" of \"%2\"")
                 .arg(quotedField(charactersLost(name)), quotedField(name)));
    // The limit is on encoded bytes, not characters, because a fare file states the name's length
    // in 16 bits.
    if (encoded.size() > kMaxNameBytes)
        fail(line, 1,
             QStringLiteral("it is %1 bytes long in code page 932; a fare file holds names of "
                            "at most %2 bytes")
                 .arg(encoded.size())
                 .arg(kMaxNameBytes));
    return name;
}

int readHeader(const CsvReader::Record& header) {
    const int columns = int(header.fields.size());
    if (columns > kFixedColumns + FareRow::kDataColumns)
        fail(header.line, kFixedColumns + FareRow::kDataColumns + 1,
             QStringLiteral("the header has %1 columns; a row holds at most Data%2")
                 .arg(columns)
                 .arg(FareRow::kDataColumns));
    // Runs over both fixed columns even if the header is shorter, so "StopName" alone is refused
    // for a missing TicketNo. The data columns may stop early: a header that ends at Data1 is
    // accepted.
    for (int c = 1; c <= std::max(columns, kFixedColumns); ++c) {
        const QByteArray found = c <= columns ? header.fields[size_t(c - 1)] : QByteArray();
        if (found != columnName(c).toUtf8())
            fail(header.line, c,
                 QStringLiteral("the header should name this column %1, not \"%2\"")
                     .arg(columnName(c), quotedField(QString::fromUtf8(found))));
    }
    return columns;
}

bool needsQuotes(const QByteArray& field) {
    return field.contains(',') || field.contains('"') || field.contains('\n') ||
           field.contains('\r');
}

}  // namespace

std::vector<FareRow> readFareCsv(const QByteArray& utf8) {
    CsvReader reader(utf8);
    const std::optional<CsvReader::Record> header = nextRecord(reader);
    if (!header) fail(1, 0, QStringLiteral("the file is empty; it needs at least the header"));
    const int columns = readHeader(*header);

    std::vector<FareRow> rows;
    while (const std::optional<CsvReader::Record> record = nextRecord(reader)) {
        const int line = record->line;
        const int found = int(record->fields.size());
        if (found != columns) {
            const QString message =
                QStringLiteral("the row has %1 columns and the header %2").arg(found).arg(columns);
            // Points at the first missing column: 3 fields under a header of 5 is reported at
            // column 4, Data2.
            if (found < columns) fail(line, found + 1, message);
            // Thrown directly because fail() would look up a name, such as Data4 for a sixth
            // field, that this header does not have.
            throw FareCsvError(line, columns + 1, QString(), message);  // a column with no name
        }
        // Tested before the row is added, so a file with exactly kRows stops is accepted and the
        // next one is refused.
        if (rows.size() == size_t(FareTable::kRows))
            fail(line, 0,
                 QStringLiteral("a row beyond %1; the board's table holds no more")
                     .arg(FareTable::kRows));
        FareRow row;
        row.StopName = readStopName(record->fields[0], line);
        row.TicketNo = readInt16(record->fields[1], line, 2);
        // Column 3 is fields[2] and goes to Data[0]. Data columns that the header leaves out keep
        // the values a new FareRow has.
        for (int c = kFixedColumns + 1; c <= columns; ++c)
            row.Data[size_t(c - kFixedColumns - 1)] =
                readInt16(record->fields[size_t(c - 1)], line, c);
        rows.push_back(std::move(row));
    }
    return rows;
}

// Each row gets the same number of data columns, as readFareCsv() requires: at least 24, and more
// if a row has a non-zero value further right.
QByteArray writeFareCsv(const std::vector<FareRow>& rows) {
    int dataColumns = kMinWrittenDataColumns;
    for (const FareRow& row : rows)
        for (int k = FareRow::kDataColumns; k > dataColumns; --k)
            if (row.data(k) != 0) {
                // The search goes down from the last column and ends at the width found so far, so
                // a later row can widen the table but not narrow it. A non-zero Data25 in one row
                // gives them all 25 columns.
                dataColumns = k;
                break;
            }

    QByteArray out = "StopName,TicketNo";
    for (int k = 1; k <= dataColumns; ++k) out += ",Data" + QByteArray::number(k);
    out += '\n';
    for (const FareRow& row : rows) {
        QByteArray name = row.StopName.toUtf8();
        // Quotes inside the name are doubled before the outer ones are added, so A"B is written as
        // "A""B". The numbers hold none of these characters and are written bare.
        if (needsQuotes(name)) name = '"' + name.replace('"', "\"\"") + '"';
        out += name + ',' + QByteArray::number(row.TicketNo);
        for (int k = 1; k <= dataColumns; ++k) out += ',' + QByteArray::number(row.data(k));
        out += '\n';
    }
    return out;
}
