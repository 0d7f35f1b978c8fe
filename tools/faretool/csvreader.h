#pragma once
// Cuts RFC 4180 text into records of fields, on bytes: quotes, commas and line ends are ASCII,
// so UTF-8 text passes through whole and the caller decodes the fields it uses. A UTF-8
// byte-order mark at the start is skipped; LF, CR LF and a lone CR end a line; a field in double
// quotes may hold commas and line ends, and "" stands for one quote there. A blank line comes back
// as a record of its own, marked blank, for the caller to refuse or skip. It leaves out what the
// fields mean: no header, no column count, no decoding.
//   "a,\"b,\"\"c\"\"\"\r\n\nd" → line 1 {a, b,"c"}, line 2 blank, line 3 {d}
#include <QByteArray>
#include <QString>

#include <exception>
#include <optional>
#include <vector>

class CsvReader final {
public:
    // A quote out of place: the 1-based line and field where it was found, and why.
    class Error final : public std::exception {
    public:
        Error(int line, int column, QString message)
            : m_line(line), m_column(column), m_message(std::move(message)) {}
        int line() const { return m_line; }
        int column() const { return m_column; }
        const QString& message() const { return m_message; }
        const char* what() const noexcept override { return "CsvReader::Error"; }

    private:
        int m_line;
        int m_column;
        QString m_message;
    };

    struct Record {
        int line = 0;  // where the record starts
        bool blank = false;
        std::vector<QByteArray> fields;
    };

    // The text stays the caller's and must outlive the reader.
    explicit CsvReader(const QByteArray& text);

    // The next record, or nothing at the end of the text; throws Error.
    std::optional<Record> next();

private:
    qsizetype lineEndLength() const;
    bool atFieldEnd() const;
    QByteArray field(int column);

    const QByteArray& m_text;
    qsizetype m_pos = 0;
    int m_line = 1;
};
