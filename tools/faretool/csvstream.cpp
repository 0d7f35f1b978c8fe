/*
 * Parses records in place in a buffer that slides over the source. next() has parse() try the
 * record at m_start; if the bytes run out before the record's end is certain, fill() adds more and
 * parse() starts that record again from its first byte. Because of these retries parse() moves
 * m_line only once a record or blank line is complete, and next() moves m_start only after that.
 * Finished fields are kept as spans into m_buffer or m_unquoted.
 */
#include "faretool/csvstream.h"

#include "faretool/gtfserror.h"

#include <array>
#include <cstring>

namespace {

// A megabyte read at a time: few reads, and the part of a record moved to the front after
// each is never more than one record.
constexpr qsizetype kPiece = 1 << 20;

// The bytes that end an unquoted field or that it must not hold.
constexpr std::array<bool, 256> kSpecial = [] {
    std::array<bool, 256> special{};
    // Indexed through unsigned char: a plain char may be signed, and UTF-8 bytes from 0x80 up
    // would then give a negative index.
    for (const unsigned char c : {',', '\n', '\r', '"'}) special[c] = true;
    return special;
}();

}  // namespace

CsvStream::CsvStream(ByteSource& source, QString where, qsizetype maxRecordBytes)
    : m_source(source), m_where(std::move(where)), m_maxRecordBytes(maxRecordBytes) {}

// Spans hold offsets, not pointers, because m_unquoted may be reallocated while parse() still
// appends to it. The view is made here, once the record is complete.
QByteArrayView CsvStream::field(qsizetype index) const {
    if (index < 0 || index >= size()) return {};
    const Span& span = m_fields[size_t(index)];
    const QByteArray& from = span.unquoted ? m_unquoted : m_buffer;
    return QByteArrayView(from.constData() + span.begin, span.length);
}

void CsvStream::fail(int line, int field, const QString& why) const {
    if (field > 0)
        throw GtfsError(m_where + QStringLiteral(": line %1, field %2: ").arg(line).arg(field) +
                        why);
    throw GtfsError(m_where + QStringLiteral(": line %1: ").arg(line) + why);
}

bool CsvStream::fill() {
    if (m_atEnd) return false;
    // The unread bytes go to the front so that the buffer grows with the unfinished record, not
    // with the file. Old and new place may overlap, hence memmove.
    if (m_start > 0) {
        std::memmove(m_buffer.data(), m_buffer.constData() + m_start, size_t(m_have - m_start));
        m_have -= m_start;
        m_start = 0;
    }
    // Leaves room for a full piece behind the kept bytes: with 300 bytes kept in a buffer of
    // 1048576, it grows to 1048876.
    if (m_buffer.size() - m_have < kPiece) m_buffer.resize(m_have + kPiece);
    const qsizetype got = m_source.read(m_buffer.data() + m_have, m_buffer.size() - m_have);
    // The end is remembered, so the source is not read again and parse() may take the end of the
    // buffer as the end of the text.
    if (got <= 0) {
        m_atEnd = true;
        return false;
    }
    m_have += got;
    return true;
}

bool CsvStream::next() {
    if (m_first) {
        m_first = false;
        // A source may hand over fewer than three bytes at a time, so the mark is looked for once
        // three are there or the source has ended.
        while (m_have < 3 && fill()) {
        }
        if (QByteArrayView(m_buffer.constData(), m_have).startsWith("\xEF\xBB\xBF")) m_start = 3;
    }
    for (;;) {
        if (m_start >= m_have && (m_atEnd || !fill())) return false;
        qsizetype end = 0;
        // Kept because parse() moves m_line past the record, while errors and line() name where it
        // starts.
        const int recordLine = m_line;
        const Parse parsed = parse(end);
        if (parsed == Parse::NeedMore) {
            // Tested before each further read for an unfinished record, so an endless line stops
            // here instead of growing the buffer on and on.
            if (m_have - m_start > m_maxRecordBytes)
                fail(recordLine, 0,
                     QStringLiteral("a row longer than %1 bytes, more than a feed's row holds; "
                                    "nothing is imported")
                         .arg(m_maxRecordBytes));
            fill();  // at the end parse() takes what is there as the last record
            continue;
        }
        // Records are cut only after ASCII line ends or at the end of the text, so no valid
        // character is split between two checks.
        if (!QByteArrayView(m_buffer.constData() + m_start, end - m_start).isValidUtf8())
            fail(recordLine, 0, QStringLiteral("it is not UTF-8 text"));
        m_start = end;
        if (parsed == Parse::Blank) continue;
        m_recordLine = recordLine;
        return true;
    }
}

CsvStream::Parse CsvStream::parse(qsizetype& end) {
    const char* data = m_buffer.constData();
    const qsizetype have = m_have;
    const bool last = m_atEnd;
    // A retry starts from nothing; spans left from the attempt before would otherwise appear
    // twice.
    m_fields.clear();
    m_unquoted.clear();
    int lines = 0;
    // The length of the line end at `at`: 0 for none, -1 when a CR is the last byte so far
    // and an LF may follow.
    const auto lineEnd = [&](qsizetype at) -> qsizetype {
        if (at >= have) return 0;
        if (data[at] == '\n') return 1;
        if (data[at] != '\r') return 0;
        if (at + 1 < have) return data[at + 1] == '\n' ? 2 : 1;
        return last ? 1 : -1;
    };
    const auto finish = [&](qsizetype at) {
        end = at;
        m_line += lines;
        return Parse::Record;
    };

    qsizetype p = m_start;
    if (const qsizetype blank = lineEnd(p); blank != 0) {
        if (blank < 0) return Parse::NeedMore;
        end = p + blank;
        ++m_line;
        return Parse::Blank;
    }
    for (int column = 1;; ++column) {
        if (p < have && data[p] == '"') {
            const int openedOn = m_line + lines;
            const qsizetype first = ++p;
            qsizetype run = first;  // the part not yet copied, once a "" has been met
            qsizetype copied = -1;  // where the field starts in m_unquoted
            for (;;) {
                if (p >= have) {
                    if (!last) return Parse::NeedMore;
                    fail(openedOn, column,
                         QStringLiteral("the quote that opens it is never closed"));
                }
                const char c = data[p];
                if (c == '"') {
                    // A quote that is the last byte so far may close the field or be the first
                    // half of a "" pair; the next byte decides.
                    if (p + 1 >= have && !last) return Parse::NeedMore;
                    // For "c""d" the pair appends c and one quote to m_unquoted and sets run to d;
                    // the closing quote then appends d, which gives c"d.
                    if (p + 1 < have && data[p + 1] == '"') {
                        if (copied < 0) copied = m_unquoted.size();
                        m_unquoted.append(data + run, p - run).append('"');
                        p += 2;
                        run = p;
                        continue;
                    }
                    break;
                }
                // CR LF, a lone LF and a lone CR each count as one line end.
                if (c == '\n') {
                    ++lines;
                } else if (c == '\r') {
                    if (p + 1 >= have && !last) return Parse::NeedMore;
                    if (p + 1 >= have || data[p + 1] != '\n') ++lines;
                }
                ++p;
            }
            if (copied < 0) {
                // Without a "" inside, the bytes between the quotes are the field already, so
                // nothing is copied.
                m_fields.push_back({first, p - first, false});
            } else {
                m_unquoted.append(data + run, p - run);
                m_fields.push_back({copied, m_unquoted.size() - copied, true});
            }
            ++p;  // the closing quote
            if (p >= have && !last) return Parse::NeedMore;
            const qsizetype after = lineEnd(p);
            if (after < 0) return Parse::NeedMore;
            if (p < have && data[p] != ',' && after == 0)
                fail(m_line + lines, column, QStringLiteral("text after its closing quote"));
        } else {
            const qsizetype first = p;
            while (p < have && !kSpecial[static_cast<unsigned char>(data[p])]) ++p;
            if (p < have && data[p] == '"')
                fail(m_line + lines, column,
                     QStringLiteral("a double quote inside it; put the whole field in double "
                                    "quotes and write the quote twice"));
            if (p >= have && !last) return Parse::NeedMore;
            m_fields.push_back({first, p - first, false});
        }
        // Reached only when the source has ended, as the checks above ask for more bytes
        // otherwise. The last record needs no line end.
        if (p >= have) return finish(p);
        if (data[p] == ',') {
            ++p;
            continue;
        }
        const qsizetype length = lineEnd(p);
        if (length < 0) return Parse::NeedMore;
        ++lines;
        return finish(p + length);
    }
}
