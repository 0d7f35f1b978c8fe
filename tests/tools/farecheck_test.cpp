/*
 * Builds small fare files in memory, passes their bytes to checkFareData and compares what it
 * reports. routeWith changes chosen rows of a sound route and encodes the result, while withCount
 * and withBrokenName patch bytes already encoded. The table compares kind, row and column through
 * found; the tests around it compare wording, and the last two go through reportLines for the
 * grouping. A file has to give exactly the findings listed, so a changed value must not break a
 * second rule by accident.
 */
#include "faretool/farecheck.h"

#include "fare/faredatafile.h"
#include "platform/cp932.h"
#include "routefixtures.h"

#include <gtest/gtest.h>
#include <QtEndian>

#include <functional>
#include <tuple>

namespace {

using Found = std::tuple<FareCheckKind, int, int>;  // kind, row, column

// Rows and columns count from 1, and 0 means the whole file or the whole row. The text is left
// out, so rewording a message does not disturb the table.
std::vector<Found> found(const QByteArray& bytes) {
    std::vector<Found> out;
    for (const FareCheckFinding& f : checkFareData(bytes).findings)
        out.emplace_back(f.kind, f.row, f.column);
    return out;
}

// The count is the first two bytes, low byte first. The array comes in by value and data()
// detaches it, so a shared constant such as kThree keeps its own count.
QByteArray withCount(QByteArray bytes, int16_t count) {
    qToLittleEndian<int16_t>(count, bytes.data());
    return bytes;
}

// The rows are edited by index from 0 before they are encoded: rows[3].Data[2] is what ticket 3
// pays at stop 4, reported as row 4, Data3.
QByteArray routeWith(int stops, const std::function<void(std::vector<FareRow>&)>& change) {
    std::vector<FareRow> rows = risingRoute(stops);
    change(rows);
    return encodeFareData(rows);
}

TEST(FareCheck, ASoundRouteHasNoFindings) {
    // The marker and zeros between fares do not count as falls; the last stop's ticket 25 is
    // held by nobody.
    const QByteArray bytes = routeWith(25, [](auto& rows) {
        // Ticket 4 reads -1 at stop 10 and 0 at stop 11, with fares before and after. The -1 is
        // exempt from the rule of tens, unlike the -20 of the fare_negative case.
        rows[9].Data[3] = -1;
        rows[10].Data[3] = 0;
    });
    const FareCheckReport report = checkFareData(bytes);
    EXPECT_EQ(report.rowCount, 25);
    EXPECT_EQ(report.completeRecords, 25);
    // The message is evaluated just when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(report.findings.empty()) << report.findings.front().text.toStdString();
}

TEST(FareCheck, AFindingNamesTheRowItsStopAndTheColumn) {
    // A "%1" in a name is the name's own text, not a place for a number.
    const QByteArray bytes = routeWith(4, [](auto& rows) {
        rows[3].StopName = QStringLiteral("第%1乗り場");
        // 175 breaks the rule of tens alone; a value that also counted as a fall would add
        // findings and fail the size check.
        rows[3].Data[2] = 175;
    });
    const FareCheckReport report = checkFareData(bytes);
    ASSERT_EQ(report.findings.size(), 1u);
    EXPECT_EQ(report.findings[0].text,
              QStringLiteral("row 4 (第%1乗り場), Data3: 175 is not a multiple of 10"));
}

struct CheckCase {
    const char* name;
    QByteArray bytes;
    std::vector<Found> expected;
};

void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

class Checks : public ::testing::TestWithParam<CheckCase> {};

// The vectors are compared in order and with repeats, so two equal findings have to be listed
// twice.
TEST_P(Checks, FireOnACraftedFile) { EXPECT_EQ(found(GetParam().bytes), GetParam().expected); }

using K = FareCheckKind;
const QByteArray kThree = encodeFareData(risingRoute(3));

// A name of bytes that are no code page 932: a lead byte followed by a space.
QByteArray withBrokenName() {
    QByteArray bytes = encodeFareData(risingRoute(3));
    // The second record starts after the 2-byte count and the first record, which is 304 bytes
    // plus its 7-byte name: 2 + 304 + 7 = 313. A 2-byte length precedes the name, so the patch
    // replaces bytes 315 and 316, the first kanji, and the length stays right.
    const qsizetype second = 2 + 304 + cp932::encode(QStringLiteral("停留所1")).size();
    bytes[second + 2] = '\x81';
    bytes[second + 3] = ' ';
    return bytes;
}

// Counts 0, 1 and -3 give two RowCount findings, while 2 over three records gives one. A count of
// 4 is Truncated at row 4, the first one absent. In fare_falls_across_the_stop ticket 3 is raised
// to 250, yet the finding names column 2, the earlier ticket that now pays less.
INSTANTIATE_TEST_SUITE_P(
    Table, Checks,
    ::testing::Values(
        CheckCase{"count_zero", withCount(kThree, 0), {{K::RowCount, 0, 0}, {K::RowCount, 0, 0}}},
        CheckCase{"count_one", withCount(kThree, 1), {{K::RowCount, 0, 0}, {K::RowCount, 0, 0}}},
        CheckCase{
            "count_negative", withCount(kThree, -3), {{K::RowCount, 0, 0}, {K::RowCount, 0, 0}}},
        CheckCase{"count_below_the_records", withCount(kThree, 2), {{K::RowCount, 0, 0}}},
        CheckCase{"truncated_inside_a_record", kThree.chopped(10), {{K::Truncated, 3, 0}}},
        CheckCase{"truncated_after_a_record", withCount(kThree, 4), {{K::Truncated, 4, 0}}},
        CheckCase{"no_count_at_all", QByteArray("\x05", 1), {{K::Truncated, 0, 0}}},
        CheckCase{"trailing_bytes", kThree + "xyz", {{K::TrailingBytes, 0, 0}}},
        // Fares kept to three digits, which a route this long would pass otherwise.
        CheckCase{"beyond_the_table",
                  routeWith(302,
                            [](auto& rows) {
                                for (FareRow& row : rows) {
                                    // Tickets above 24 would add TicketWithoutCell findings. Fares
                                    // are capped below for the same reason, and the run of equal
                                    // 990s that results is not a fall.
                                    row.TicketNo = std::min<int16_t>(row.TicketNo, 24);
                                    for (int16_t& fare : row.Data)
                                        fare = std::min<int16_t>(fare, 990);
                                }
                            }),
                  {{K::TooManyRows, 0, 0}}},
        CheckCase{"four_digits",
                  routeWith(4, [](auto& rows) { rows[3].Data[0] = 1570; }),
                  {{K::FareOver999, 4, 1}}},
        CheckCase{"name_not_cp932", withBrokenName(), {{K::NameNotCp932, 2, 0}}},
        CheckCase{"name_with_the_mark",
                  routeWith(3, [](auto& rows) { rows[1].StopName = QStringLiteral("中央?病院"); }),
                  {{K::NameNotCp932, 2, 0}}},
        CheckCase{"fare_not_in_tens",
                  routeWith(4, [](auto& rows) { rows[2].Data[1] = 175; }),
                  {{K::FareNotMultipleOf10, 3, 2}}},
        CheckCase{"fare_negative",
                  routeWith(4, [](auto& rows) { rows[3].Data[2] = -20; }),
                  {{K::FareNotMultipleOf10, 4, 3}}},
        // Ticket 1 pays 170 at stop 4: less than at stop 3 (180) and less than ticket 2 there.
        CheckCase{"fare_falls_along_the_route",
                  routeWith(5, [](auto& rows) { rows[3].Data[0] = 170; }),
                  {{K::FareFalls, 4, 1}, {K::FareFalls, 4, 1}}},
        CheckCase{"fare_falls_across_the_stop",
                  routeWith(5, [](auto& rows) { rows[4].Data[2] = 250; }),
                  {{K::FareFalls, 5, 2}}},
        // Riders who board at stops 25 and 26 hold numbers the board has no cell for.
        CheckCase{"tickets_beyond_the_cells",
                  routeWith(27, [](auto&) {}),
                  {{K::TicketWithoutCell, 25, 0}, {K::TicketWithoutCell, 26, 0}}},
        CheckCase{"ticket_zero_where_fares_follow",
                  routeWith(4, [](auto& rows) { rows[1].TicketNo = 0; }),
                  {{K::TicketWithoutCell, 2, 0}}},
        // A closing row, or a route that shows no fares after it, holds nobody's ticket.
        CheckCase{"ticket_zero_where_no_fare_follows",
                  routeWith(4,
                            [](auto& rows) {
                                rows[2].TicketNo = 0;
                                rows[3].TicketNo = -1;
                                // With fares left here, stop 3's ticket 0 would be reported as in
                                // ticket_zero_where_fares_follow.
                                rows[3].Data = {};
                            }),
                  {}},
        CheckCase{"negative_ticket",
                  routeWith(4, [](auto& rows) { rows[0].TicketNo = -3; }),
                  {{K::TicketWithoutCell, 1, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

// What the board shows in a three-digit cell, leading zeros and all; a kind found in more than
// two places is one line that counts the others, as the import tells its warnings.
TEST(FareCheck, FourDigitFaresSayWhatTheCellShowsAndGroupAsTheImportDoes) {
    struct Case {
        int fare;
        const char* text;
    };
    // The shortfall is the fare less what its last three digits say: 1010 - 10 = 1000, but 3000 -
    // 0 = 3000.
    for (const Case c : {Case{1010,
                              "1010 has four digits; the board's fare cell shows three, 010, "
                              "so its riders are told 1000 yen too little"},
                         Case{3000,
                              "3000 has four digits; the board's fare cell shows three, 000, "
                              "so its riders are told 3000 yen too little"},
                         Case{1570,
                              "1570 has four digits; the board's fare cell shows three, 570, "
                              "so its riders are told 1000 yen too little"}}) {
        const FareCheckReport report =
            checkFareData(routeWith(3, [&](auto& rows) { rows[2].Data[0] = int16_t(c.fare); }));
        ASSERT_EQ(report.findings.size(), 1u);
        EXPECT_EQ(report.findings[0].text, QStringLiteral("row 3 (停留所3), Data1: ") + c.text);
    }

    // Fares of four digits in every cell of a long route: one line for them all.
    const FareCheckReport many = checkFareData(routeWith(24, [](auto& rows) {
        // Raising the positive fares by one amount keeps their order and the tens, and 24 stops
        // keep the tickets within the cells, so no other kind joins in.
        for (FareRow& row : rows)
            for (int16_t& fare : row.Data)
                if (fare > 0) fare = int16_t(fare + 1000);
    }));
    const QStringList lines = reportLines(many);
    ASSERT_EQ(lines.size(), 1) << lines.join(u'\n').toStdString();
    // The number leaves out the first cell but includes the second, quoted as the example: 276 - 1
    // = 275.
    EXPECT_EQ(lines[0],
              QStringLiteral("row 2 (停留所2), Data1: 1170 has four digits; the board's fare cell "
                             "shows three, 170, so its riders are told 1000 yen too little; and "
                             "%1 more cells like it, such as: row 3 (停留所3), Data1: 1180 has "
                             "four digits; the board's fare cell shows three, 180, so its riders "
                             "are told 1000 yen too little")
                  .arg(many.findings.size() - 1));
    // Stop n has fares for the n - 1 tickets before it: 1 + 2 + ... + 23 = 276.
    EXPECT_EQ(many.findings.size(), size_t(23 * 24 / 2));
}

// Tickets 25 to 29 have no cell, and ticket 30 is the last stop's, which nobody holds. Of these 5
// findings one is written out and 4 are counted; a closing line gives the total.
TEST(FareCheck, TicketsWithoutACellAreGroupedAndCounted) {
    const FareCheckReport report = checkFareData(routeWith(30, [](auto&) {}));
    const QStringList lines = reportLines(report);
    EXPECT_EQ(lines,
              QStringList({"row 25 (停留所25): ticket number 25 has no fare cell (the board has "
                           "24), so riders who board here are shown no fare; and 4 more stops "
                           "like it, such as: row 26 (停留所26): ticket number 26 has no fare cell "
                           "(the board has 24), so riders who board here are shown no fare",
                           "5 stops issue a ticket number that has no fare cell"}));
}

}  // namespace
