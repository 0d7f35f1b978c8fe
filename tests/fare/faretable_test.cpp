/*
 * Checks single-cell writes to the fare table, clearing it, and its blank start. Bad cells go
 * through SetFareCell and must raise an AppError; good ones are written the same way and read back
 * through row(), whose numbers run from 1 to kRows.
 */
#include "fare/dataio.h"
#include "platform/apperror.h"

#include <gtest/gtest.h>

namespace {

struct BadCell {
    int row, column;
    QVariant value;
    int error;
};

class SetFareCellErrors : public ::testing::TestWithParam<BadCell> {};

TEST_P(SetFareCellErrors, RaiseAndLeaveTheTableAlone) {
    FareTable table;
    const auto& c = GetParam();
    try {
        dataio::SetFareCell(table, c.row, c.column, c.value);
        FAIL() << "no error raised";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), c.error);
        EXPECT_FALSE(e.description().isEmpty());
    }
    // A refused write must leave no trace anywhere, so the whole table is scanned. Rows count from
    // 1, as row(0) throws.
    for (int r = 1; r <= FareTable::kRows; ++r) ASSERT_TRUE(table.row(r).isBlank());
}

// Error 9 goes with a row or column outside the table, 13 with text in a number column, 6 with a
// number too large for its column.
INSTANTIATE_TEST_SUITE_P(Table, SetFareCellErrors,
                         ::testing::Values(BadCell{0, 3, 10, 9}, BadCell{302, 3, 10, 9},
                                           BadCell{1, 153, 10, 9}, BadCell{1, 0, 10, 9},
                                           BadCell{-1, 1, QStringLiteral("x"), 9},
                                           BadCell{1, 3, QStringLiteral("abc"), 13},
                                           BadCell{1, 2, 40000, 6}));

TEST(SetFareCell, WritesTheFileColumns) {
    FareTable table;
    dataio::SetFareCell(table, 301, 1, QStringLiteral("終点"));
    dataio::SetFareCell(table, 301, 2, 24);
    dataio::SetFareCell(table, 301, 3, 180);
    dataio::SetFareCell(table, 301, 152, -1);
    const FareRow& row = table.row(301);
    EXPECT_EQ(row.StopName, QStringLiteral("終点"));
    EXPECT_EQ(row.TicketNo, 24);
    // Two columns precede the fares, so file column 3 is data(1) and column 152 is data(150).
    EXPECT_EQ(row.data(1), 180);
    EXPECT_EQ(row.data(150), -1);
}

TEST(ClearFareTable, BlanksEveryRow) {
    FareTable table;
    for (int r : {1, 150, 301}) {
        dataio::SetFareCell(table, r, 1, QStringLiteral("駅"));
        dataio::SetFareCell(table, r, 2, 3);
        dataio::SetFareCell(table, r, 77, 5);
    }
    dataio::ClearFareTable(table);
    for (int r = 1; r <= FareTable::kRows; ++r) EXPECT_TRUE(table.row(r).isBlank()) << r;
}

TEST(FareTable, ProgramTableStartsBlank) {
    for (int r = 1; r <= FareTable::kRows; ++r) EXPECT_TRUE(fareTable().row(r).isBlank());
    EXPECT_THROW(fareTable().row(0), AppError);
}

}  // namespace
