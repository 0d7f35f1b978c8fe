#pragma once
// The CSV form of a route's fare data, for people who keep their routes in a text editor or a
// spreadsheet: UTF-8, a header row, then one row per stop in route order.
//   StopName,TicketNo,Data1,Data2,Data3
//   汐風駅前,1,0,0,0
//   本町,2,170,0,0
//   "市民会館（大ホール）前",3,190,170,0
// The header names the data columns it carries, Data1 up to DataK for some K of 0..150, and
// every row has exactly those fields; columns beyond K are 0. Names with a comma or a double
// quote go in double quotes, with "" for a quote inside (RFC 4180). A UTF-8 byte-order mark
// and CR LF line ends are accepted.
//
// Reading refuses what a fare file or the board's table cannot hold: a name that code page 932
// cannot write exactly, a name longer than 65535 bytes, a control character in a name, a value
// that is not a whole number of 16 bits, more than 301 rows. It accepts what is only unusual
// (one row, odd fares); the checks of farecheck.h report that.
//
// Writing gives the canonical form, which reads back to the same bytes: K is the last data
// column that holds a non-zero value in any row, but at least 24 so the fare cells always show;
// quotes only where a name needs them; no spaces; LF line ends, the last line ended too.
#include "fare/faretable.h"

#include <QByteArray>
#include <QString>

#include <exception>
#include <vector>

// A CSV that cannot become a fare file: where (1-based line of the file and field of the
// row, with the header's name for it) and why.
class FareCsvError final : public std::exception {
public:
    FareCsvError(int line, int column, QString columnName, QString message)
        : m_line(line),
          m_column(column),
          m_columnName(std::move(columnName)),
          m_message(std::move(message)) {}

    int line() const { return m_line; }
    int column() const { return m_column; }  // 0 when the fault is the line as a whole
    const QString& columnName() const { return m_columnName; }
    const QString& message() const { return m_message; }
    const char* what() const noexcept override { return "FareCsvError"; }

private:
    int m_line;
    int m_column;
    QString m_columnName;
    QString m_message;
};

std::vector<FareRow> readFareCsv(const QByteArray& utf8);
QByteArray writeFareCsv(const std::vector<FareRow>& rows);
