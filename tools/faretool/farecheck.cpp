/*
 * Checks a fare file in two stages: checkFareData() first cuts the bytes into records, then runs
 * the Checker over them, which appends its findings to one report. Faults of the file as a whole
 * carry row 0, those of a record its 1-based number, and reportLines() relies on that difference
 * when it groups them. The Checker remembers fares from row to row, so the rows must reach it in
 * file order.
 */
#include "faretool/farecheck.h"

#include "fare/faretable.h"
#include "faretool/toolinput.h"
#include "platform/cp932.h"

#include <QtEndian>

#include <algorithm>
#include <array>
#include <optional>

namespace {

constexpr int kFareColumns = 24;
// The bytes a record takes besides its name: the name's length, the ticket number and the data
// columns, two bytes for each value.
constexpr qsizetype kRecordFixedBytes = 2 + 2 + 2 * FareRow::kDataColumns;

// The name stays as raw bytes, so that checkName() can compare them with what its decoded text
// encodes to.
struct Record {
    QByteArray name;
    int16_t ticket = 0;
    std::array<int16_t, FareRow::kDataColumns> data{};
};

// Reads the record at pos and moves past it; without enough bytes for the whole record it
// leaves pos alone and tells how many the record would take.
std::optional<Record> readRecord(const QByteArray& bytes, qsizetype& pos, qsizetype* needed) {
    const qsizetype left = bytes.size() - pos;
    qsizetype length = kRecordFixedBytes;
    // The length is unsigned, so a name may take up to 65535 bytes. With fewer than two bytes left
    // it cannot be read, and needed then tells the size of a record with an empty name.
    if (left >= 2) length += qFromLittleEndian<uint16_t>(bytes.constData() + pos);
    if (needed) *needed = length;
    if (left < length) return std::nullopt;
    Record record;
    const qsizetype nameLength = length - kRecordFixedBytes;
    record.name = bytes.mid(pos + 2, nameLength);
    // The numbers follow a name of any length and may sit at odd addresses; qFromLittleEndian
    // reads them without needing alignment.
    record.ticket = qFromLittleEndian<int16_t>(bytes.constData() + pos + 2 + nameLength);
    const char* data = bytes.constData() + pos + 2 + nameLength + 2;
    for (int k = 0; k < FareRow::kDataColumns; ++k)
        record.data[size_t(k)] = qFromLittleEndian<int16_t>(data + 2 * k);
    pos += length;
    return record;
}

class Checker {
public:
    explicit Checker(FareCheckReport& report) : m_report(report) {}

    void add(FareCheckKind kind, int row, int column, const QString& text) {
        m_report.findings.push_back({kind, row, column, text});
    }

    // A name passes if decoding and encoding it again gives the same bytes. The "?" is looked for
    // only in names that pass, so a name gets one finding at most.
    void checkName(int row, const Record& record) {
        const QString name = cp932::decode(record.name);
        if (cp932::encode(name) != record.name)
            add(FareCheckKind::NameNotCp932, row, 0,
                QStringLiteral("row %1: the name's bytes are not all code page 932 (it reads as \"")
                        .arg(row) +
                    quotedField(name) + QStringLiteral("\")"));
        else if (name.contains(u'?'))
            addAt(FareCheckKind::NameNotCp932, row, 0, record,
                  QStringLiteral("the name holds \"?\", the mark a writer leaves for a character "
                                 "code page 932 lacks"));
    }

    // Makes two comparisons: down each column with the last fare of the rows before, kept in
    // m_earlier, and across the row with the nearest fare to the right. One cell can therefore get
    // several findings.
    void checkFares(int row, const Record& record) {
        for (int k = 1; k <= kFareColumns; ++k) {
            const int v = record.data[size_t(k - 1)];
            // Cells without a fare leave m_earlier alone, so a fare is still compared with the
            // last one above a gap.
            if (v == 0 || v == -1) continue;
            // Other negative values are reported under this kind even when 10 divides them, as
            // with -20, and they do not become the fare that later rows are compared with.
            if (v < 0) {
                addAt(FareCheckKind::FareNotMultipleOf10, row, k, record,
                      QStringLiteral("%1 is neither a fare nor the -1 marker").arg(v));
                continue;
            }
            if (v % 10 != 0)
                addAt(FareCheckKind::FareNotMultipleOf10, row, k, record,
                      QStringLiteral("%1 is not a multiple of 10").arg(v));
            // For 1570 the cell shows 570, which is 1000 yen too little; 1005 is told as 005,
            // padded to the three digits of the cell.
            if (v > 999)
                addAt(FareCheckKind::FareOver999, row, k, record,
                      QStringLiteral("%1 has four digits; the board's fare cell shows three, "
                                     "%2, so its riders are told %3 yen too little")
                          .arg(v)
                          .arg(QString::number(v % 1000).rightJustified(3, u'0'))
                          .arg(v - v % 1000));
            Earlier& earlier = m_earlier[size_t(k - 1)];
            // Equal fares are accepted, and row 0 means that no fare has been seen in this column
            // yet.
            if (earlier.row > 0 && v < earlier.fare)
                addAt(FareCheckKind::FareFalls, row, k, record,
                      QStringLiteral("%1 is less than the %2 at row %3, an earlier stop for the "
                                     "same ticket number")
                          .arg(v)
                          .arg(earlier.fare)
                          .arg(earlier.row));
            // The new fare counts from here on even if it fell: 180, 170, 175 down a column gives
            // one finding, at 170.
            earlier = {v, row};
        }
        // Across the row: the next fare to the right belongs to a later boarding.
        int right = 0;
        // Empty cells are stepped over: with Data1 = 140, Data2 = 0 and Data3 = 150, Data1 is
        // compared with Data3 and reported.
        for (int k = kFareColumns; k >= 1; --k) {
            const int v = record.data[size_t(k - 1)];
            if (v <= 0) continue;
            if (right > 0 && v < record.data[size_t(right - 1)])
                addAt(FareCheckKind::FareFalls, row, k, record,
                      QStringLiteral("%1 is less than Data%2's %3, though ticket number %4 "
                                     "boarded earlier")
                          .arg(v)
                          .arg(right)
                          .arg(record.data[size_t(right - 1)])
                          .arg(k));
            right = k;
        }
    }

    // Riders who board at a row hold its ticket number to the rows after it; where any of those
    // shows a fare and the number has no cell, they are shown none.
    void checkTickets(const std::vector<Record>& records) {
        bool faresLater = false;
        std::vector<bool> later(records.size(), false);
        // Goes from the last row up, so one pass is enough. Each row's mark is set before its own
        // fares are looked at, because they do not help riders who board there: if only row 3 of 3
        // has fares, rows 1 and 2 are marked.
        for (size_t i = records.size(); i-- > 0;) {
            later[i] = faresLater;
            for (int k = 0; k < kFareColumns && !faresLater; ++k)
                faresLater = records[i].data[size_t(k)] > 0;
        }
        for (size_t i = 0; i < records.size(); ++i) {
            const int ticket = records[i].ticket;
            if (!later[i] || (ticket >= 1 && ticket <= kFareColumns)) continue;
            addAt(FareCheckKind::TicketWithoutCell, int(i) + 1, 0, records[i],
                  QStringLiteral("ticket number %1 has no fare cell (the board has %2), so riders "
                                 "who board here are shown no fare")
                      .arg(ticket)
                      .arg(kFareColumns));
        }
    }

private:
    struct Earlier {
        int fare = 0;
        int row = 0;
    };

    // "row 7 (三丁目), Data3: " and then what is wrong; the name is joined on, never passed
    // through arg(), so a "%1" in a name stays as it is.
    void addAt(FareCheckKind kind, int row, int column, const Record& record, const QString& what) {
        QString text =
            QStringLiteral("row %1 (").arg(row) + quotedField(cp932::decode(record.name)) + u')';
        if (column > 0) text += QStringLiteral(", Data%1").arg(column);
        add(kind, row, column, text + QStringLiteral(": ") + what);
    }

    FareCheckReport& m_report;
    std::array<Earlier, kFareColumns> m_earlier{};
};

}  // namespace

// Reading goes on past odd counts where it can, so one file may get several findings. The counted
// records come first, then whole records beyond the count, and what is left over is trailing
// bytes.
FareCheckReport checkFareData(const QByteArray& bytes) {
    FareCheckReport report;
    Checker checker(report);
    if (bytes.size() < 2) {
        checker.add(
            FareCheckKind::Truncated, 0, 0,
            QStringLiteral("the file has no row count: it is %1 bytes long").arg(bytes.size()));
        return report;
    }
    // The count is a signed 16-bit number, so bytes that would be 32768 or more unsigned come out
    // negative.
    const int count = qFromLittleEndian<int16_t>(bytes.constData());
    report.rowCount = count;

    std::vector<Record> records;
    qsizetype pos = 2;
    bool complete = true;
    // A count of 0 or below reads nothing here and leaves pos at 2, so the records that follow are
    // taken as beyond the count.
    while (int(records.size()) < count) {
        qsizetype needed = 0;
        std::optional<Record> record = readRecord(bytes, pos, &needed);
        if (!record) {
            // With 0 bytes left the file ends cleanly between two records; otherwise it ends
            // inside one, and the text tells how much of it is there.
            const qsizetype there = bytes.size() - pos;
            const int row = int(records.size()) + 1;
            checker.add(FareCheckKind::Truncated, row, 0,
                        there == 0 ? QStringLiteral("the file ends after row %1 of the %2 it "
                                                    "counts; the board refuses it whole")
                                         .arg(row - 1)
                                         .arg(count)
                                   : QStringLiteral("the file ends inside row %1 of the %2 it "
                                                    "counts (%3 of its %4 bytes are there); "
                                                    "the board refuses it whole")
                                         .arg(row)
                                         .arg(count)
                                         .arg(there)
                                         .arg(needed));
            // The records read so far still have their names and fares checked. The ticket check
            // is left out: it needs the first count records to exist, and fares in the lost rows
            // would change its answer.
            complete = false;
            break;
        }
        records.push_back(std::move(*record));
    }
    int beyond = 0;
    if (complete) {
        // Stops where no whole record fits and leaves pos there, which is how the bytes after the
        // last record are measured below.
        while (std::optional<Record> record = readRecord(bytes, pos, nullptr)) {
            records.push_back(std::move(*record));
            ++beyond;
        }
    }
    report.completeRecords = int(records.size());

    if (count < 0)
        checker.add(FareCheckKind::RowCount, 0, 0,
                    QStringLiteral("the row count is %1; the board refuses the route").arg(count));
    else if (count == 0)
        checker.add(FareCheckKind::RowCount, 0, 0,
                    QStringLiteral("the row count is 0; the board takes the route as not "
                                   "registered"));
    else if (count == 1)
        checker.add(FareCheckKind::RowCount, 0, 0,
                    QStringLiteral("the row count is 1; the board sets a route only at a "
                                   "section below the count, so it needs 2 rows at least"));
    // A negative count is told as 0 here: with a count of -3 and two records, the text says 0 rows
    // and 2 more.
    if (beyond > 0)
        checker.add(FareCheckKind::RowCount, 0, 0,
                    QStringLiteral("the count says %1 rows but %2 more complete records follow; "
                                   "the board reads only the first %1")
                        .arg(std::max(count, 0))
                        .arg(beyond));
    if (complete && pos < bytes.size())
        checker.add(FareCheckKind::TrailingBytes, 0, 0,
                    QStringLiteral("%1 bytes after the last record do not make a record; the "
                                   "board ignores them")
                        .arg(bytes.size() - pos));
    if (count > FareTable::kRows)
        checker.add(FareCheckKind::TooManyRows, 0, 0,
                    QStringLiteral("the count is %1; the board's table holds %2 rows and "
                                   "refuses the file")
                        .arg(count)
                        .arg(FareTable::kRows));

    // Records beyond the count are checked too, in ascending order as m_earlier requires.
    for (size_t i = 0; i < records.size(); ++i) {
        checker.checkName(int(i) + 1, records[i]);
        checker.checkFares(int(i) + 1, records[i]);
    }
    // Only the counted records are the route the board sets.
    if (complete && count > 0)
        checker.checkTickets(std::vector<Record>(records.begin(), records.begin() + count));
    return report;
}

QStringList reportLines(const FareCheckReport& report) {
    // Called only for a kind with more than two row findings. A truncated file gives one finding
    // at most, so the default serves the fare kinds.
    const auto what = [](FareCheckKind kind) {
        switch (kind) {
        case FareCheckKind::NameNotCp932: return QStringLiteral("names");
        case FareCheckKind::TicketWithoutCell: return QStringLiteral("stops");
        default: return QStringLiteral("cells");
        }
    };
    QStringList lines;
    std::vector<FareCheckKind> told;
    // Findings about the whole file are told one by one where they stand. A row finding brings in
    // the others of its kind at the first place the kind appears, and told keeps the kind from
    // being repeated.
    for (const FareCheckFinding& f : report.findings) {
        if (f.row == 0) {
            lines << f.text;
            continue;
        }
        if (std::find(told.begin(), told.end(), f.kind) != told.end()) continue;
        told.push_back(f.kind);
        QStringList cases;
        for (const FareCheckFinding& g : report.findings)
            if (g.kind == f.kind && g.row > 0) cases << g.text;
        // With five cases the line gives the first, says "4 more" and quotes the second. The cases
        // are joined with +, outside arg(), so a "%1" in a stop's name is left alone.
        if (cases.size() <= 2)
            lines << cases;
        else
            lines << cases[0] +
                         QStringLiteral("; and %1 more %2 like it, such as: ")
                             .arg(cases.size() - 1)
                             .arg(what(f.kind)) +
                         cases[1];
        // The total is added for one or two cases as well, where the cases are listed in full.
        if (f.kind == FareCheckKind::TicketWithoutCell)
            lines << QStringLiteral("%1 %2 a ticket number that has no fare cell")
                         .arg(cases.size())
                         .arg(cases.size() == 1 ? QStringLiteral("stop issues")
                                                : QStringLiteral("stops issue"));
    }
    return lines;
}
