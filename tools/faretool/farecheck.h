#pragma once
// Looks through a fare data file for what would trouble the board or its riders, reading the
// bytes more leniently than the board does so that one fault does not hide the others:
//   - the row count: negative, 0 or 1 (a route the board cannot set: the section must be
//     smaller than the count), or fewer than the complete records that follow it;
//   - a file that ends before its counted records are complete (the board refuses it whole),
//     and bytes after the last record that do not make a record (the board ignores them);
//   - a count above the 301 rows the board's table holds;
//   - names that are not valid code page 932, or that hold "?", the mark a writer leaves for a
//     character the code page lacks;
//   - fares (Data1..Data24) that are neither 0, the −1 marker nor a multiple of 10, or that
//     have more than the three digits of a fare cell (1570 shows as 570);
//   - fares that fall where they should rise: a ticket number's fare that is lower than at an
//     earlier stop, or lower than a later ticket number's fare at the same stop (whoever
//     boarded earlier has come farther);
//   - ticket numbers without a fare cell: a row whose TicketNo is above 24, or 0 or below,
//     while a later row shows fares, so that riders who board there are shown none.
// It does not judge the other data columns, which the board gives no fixed meaning.
//   row 6 has Data2 = 180, row 7 has Data2 = 170  →  {FareFalls, row 7, column 2, "..."}
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

enum class FareCheckKind {
    RowCount,
    Truncated,
    TrailingBytes,
    TooManyRows,
    NameNotCp932,
    FareNotMultipleOf10,
    FareOver999,
    FareFalls,
    TicketWithoutCell,
};

struct FareCheckFinding {
    FareCheckKind kind;
    int row = 0;     // 1-based record number; 0 for the file as a whole
    int column = 0;  // data column k of Data(k); 0 when no one column is meant
    QString text;    // one line for a person, naming the row's stop (40 characters at most)
};

struct FareCheckReport {
    int rowCount = 0;         // the count the file states
    int completeRecords = 0;  // records read whole, the counted ones and any beyond
    std::vector<FareCheckFinding> findings;
};

FareCheckReport checkFareData(const QByteArray& bytes);

// The report as lines for a person, without the file's name. A kind of finding met in more
// than two places is one line, as the import tells its warnings: the first, the count of the
// others and one of them; tickets without a cell end with the count of such stops.
//   "row 3 (西町), Data1: 1570 has four digits; …; and 726 more cells like it, such as: …"
QStringList reportLines(const FareCheckReport& report);
