/*
 * Walks the text once with a shared cursor, m_pos, and a line counter, m_line. next() takes a
 * blank line by itself or calls field() until the record ends; field() stops on the comma or line
 * end without consuming it, so next() decides from that byte whether another field follows.
 */
#include "faretool/csvreader.h"

CsvReader::CsvReader(const QByteArray& text) : m_text(text) {
    if (m_text.startsWith("\xEF\xBB\xBF")) m_pos = 3;
}

std::optional<CsvReader::Record> CsvReader::next() {
    if (m_pos >= m_text.size()) return std::nullopt;
    Record record{m_line, false, {}};
    // Tested before the fields are read, since field() would turn a blank line into a record with
    // one empty field.
    if (const qsizetype end = lineEndLength(); end > 0) {
        m_pos += end;
        ++m_line;
        record.blank = true;
        return record;
    }
    for (;;) {
        // After a comma the loop comes back here even at the end of the text, so "a," gives two
        // fields, the second empty.
        record.fields.push_back(field(int(record.fields.size()) + 1));
        if (m_pos >= m_text.size()) return record;
        if (m_text[m_pos] == ',') {
            ++m_pos;
            continue;
        }
        m_pos += lineEndLength();
        ++m_line;
        return record;
    }
}

qsizetype CsvReader::lineEndLength() const {
    if (m_pos >= m_text.size()) return 0;
    if (m_text[m_pos] == '\n') return 1;
    if (m_text[m_pos] != '\r') return 0;
    // A lone CR is the line end of files saved by old Mac editors.
    return m_pos + 1 < m_text.size() && m_text[m_pos + 1] == '\n' ? 2 : 1;
}

bool CsvReader::atFieldEnd() const {
    return m_pos >= m_text.size() || m_text[m_pos] == ',' || lineEndLength() > 0;
}

QByteArray CsvReader::field(int column) {
    QByteArray out;
    if (m_pos < m_text.size() && m_text[m_pos] == '"') {
        // An unclosed quote runs on to the end of the text, so the error names the line where it
        // opened.
        const int openedOn = m_line;
        ++m_pos;
        for (;;) {
            if (m_pos >= m_text.size())
                throw Error(openedOn, column,
                            QStringLiteral("the quote that opens it is never closed"));
            const char c = m_text[m_pos++];
            if (c == '"') {
                if (m_pos < m_text.size() && m_text[m_pos] == '"') {
                    out += '"';
                    ++m_pos;
                    continue;
                }
                break;
            }
            // CR LF, a lone LF and a lone CR each count as one line end.
            if (c == '\n' || (c == '\r' && (m_pos >= m_text.size() || m_text[m_pos] != '\n')))
                ++m_line;
            // Line ends inside quotes are kept byte for byte, CR included.
            out += c;
        }
        if (!atFieldEnd())
            throw Error(m_line, column, QStringLiteral("text after its closing quote"));
        return out;
    }
    while (!atFieldEnd()) {
        if (m_text[m_pos] == '"')
            throw Error(m_line, column,
                        QStringLiteral("a double quote inside it; put the whole field in double "
                                       "quotes and write the quote twice"));
        out += m_text[m_pos++];
    }
    return out;
}
