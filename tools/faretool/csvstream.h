#pragma once
// Reads RFC 4180 text record by record from a source of bytes, a piece at a time, so that a
// feed's stop_times.txt of a gigabyte costs a megabyte of buffer instead of its size. The rules
// are CsvReader's: a UTF-8 byte-order mark at the start is skipped; LF, CR LF and a lone CR
// end a line; a field in double quotes may hold commas and line ends, "" standing for one
// quote. Blank lines are skipped. Every record is checked to be UTF-8 as it is read, and a
// record longer than the bound is refused, so a file of one endless line never fills the
// memory. Fields are views of the reader's buffer, valid until the next call of next().
//   "a,\"b,\"\"c\"\"\"\r\n\nd" → record on line 1 {a, b,"c"}, record on line 3 {d}
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <vector>

// Where the bytes come from: a file, a zip member. read() returns 0 at the end and throws
// GtfsError when the bytes cannot be had.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual qsizetype read(char* into, qsizetype most) = 0;
};

class CsvStream final {
public:
    // Far beyond any row of a feed (a few hundred bytes), small beside the memory.
    static constexpr qsizetype kMaxRecordBytes = 1 << 20;

    // `where` names the file in errors ("feed.zip: stop_times.txt"); the source stays the
    // caller's and must outlive the stream.
    CsvStream(ByteSource& source, QString where, qsizetype maxRecordBytes = kMaxRecordBytes);

    // The next record that is not a blank line; false at the end. Throws GtfsError naming the
    // file and the line for a quote out of place, bytes that are not UTF-8 or a record past
    // the bound.
    bool next();

    qsizetype size() const { return qsizetype(m_fields.size()); }
    // The field's bytes; empty for a field the record does not have (-1 included).
    QByteArrayView field(qsizetype index) const;
    // The line the record starts on, 1-based.
    int line() const { return m_recordLine; }
    const QString& where() const { return m_where; }

private:
    struct Span {
        qsizetype begin;
        qsizetype length;
        bool unquoted;  // in m_unquoted, a quoted field with "" in it; else in m_buffer
    };
    enum class Parse { Record, Blank, NeedMore };

    Parse parse(qsizetype& end);
    // Reads more bytes behind what is there, moving the unread part to the front first;
    // false at the end of the source.
    bool fill();
    [[noreturn]] void fail(int line, int field, const QString& why) const;

    ByteSource& m_source;
    QString m_where;
    qsizetype m_maxRecordBytes;
    QByteArray m_buffer;
    qsizetype m_start = 0;  // the first byte not yet read as a record
    qsizetype m_have = 0;   // bytes in m_buffer
    bool m_atEnd = false;
    bool m_first = true;  // before the first fill: a byte-order mark may follow
    int m_line = 1;       // the line at m_start
    int m_recordLine = 0;
    std::vector<Span> m_fields;
    QByteArray m_unquoted;
};
