/*
 * Checks the pure functions that turn a fare row and the display settings into an ordered list of
 * cell writes, and those that choose the ticket date. The list starts with the fares from the
 * section's cell up to cell 24, and the information values follow. A cell may appear twice, so the
 * order decides what stays on show.
 */
#include "fare/faredisplay.h"

#include <gtest/gtest.h>

namespace {

FareRow rowWithFares() {
    FareRow row;
    row.TicketNo = 7;
    // Column k holds 10 * k, so a fare names the column it came from.
    for (int k = 1; k <= FareRow::kDataColumns; ++k) row.Data[size_t(k - 1)] = int16_t(k * 10);
    return row;
}

TEST(FareCellWrites, FromTheSectionOn) {
    const auto writes = fareCellWrites(rowWithFares(), 3, 5, QStringLiteral("12"), {});
    // Section 5 leaves cells 5 to 24, which is 20 writes, and cell k shows column k.
    ASSERT_EQ(writes.size(), 20u);
    EXPECT_EQ(writes.front(), (CellWrite{5, DigitValue(int16_t(50))}));
    EXPECT_EQ(writes.back(), (CellWrite{24, DigitValue(int16_t(240))}));
}

TEST(FareCellWrites, SectionBeyond24WritesOnlyInformation) {
    DisplaySettings s;
    // Cell positions in the settings count from 0, so position 0 is cell 1.
    s.ticketNumber = {true, 0};
    const auto writes = fareCellWrites(rowWithFares(), 3, 25, QString(), s);
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0], (CellWrite{1, DigitValue(int16_t(7))}));
}

struct LateNightCase {
    int16_t fare;
    DigitValue shown;
};

// Runs each fare through lateNightFare and through fareCellWrites, which must agree. Zero and the
// -1 marker pass unchanged, and 16383 is the largest fare whose double still fits in 16 bits.
class LateNight : public ::testing::TestWithParam<LateNightCase> {};

TEST_P(LateNight, DoublesRealFaresOnly) {
    EXPECT_EQ(lateNightFare(GetParam().fare), GetParam().shown);
    FareRow row;
    row.Data[0] = GetParam().fare;
    DisplaySettings s;
    s.lateNight = true;
    EXPECT_EQ(fareCellWrites(row, 1, 1, QString(), s).front().value, GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Table, LateNight,
                         ::testing::Values(LateNightCase{210, DigitValue(int16_t(420))},
                                           LateNightCase{-1, DigitValue(int16_t(-1))},
                                           LateNightCase{0, DigitValue(int16_t(0))},
                                           LateNightCase{16383, DigitValue(int16_t(32766))},
                                           // Past 16 bits the full value is kept.
                                           LateNightCase{20000, DigitValue(int32_t(40000))}));

TEST(FareCellWrites, InformationOrderLetsTheLaterWin) {
    DisplaySettings s;
    s.stopOrder = {true, 2};
    s.ticketNumber = {true, 2};
    s.routeNumber = {true, 2};
    s.dataColumn = {true, 2};
    // The column index also counts from 0: 149 is column 150, whose value is 1500.
    s.dataColumnIndex = 149;
    const auto writes = fareCellWrites(rowWithFares(), 4, 1, QStringLiteral("00012"), s);
    // Fares 1..24, then the four values on cell 3 in their order; the last is what stays.
    ASSERT_EQ(writes.size(), 28u);
    EXPECT_EQ(writes[24], (CellWrite{3, DigitValue(int16_t(4))}));
    EXPECT_EQ(writes[25], (CellWrite{3, DigitValue(int16_t(7))}));
    EXPECT_EQ(writes[26], (CellWrite{3, DigitValue(QStringLiteral("00012"))}));
    EXPECT_EQ(writes[27], (CellWrite{3, DigitValue(int16_t(1500))}));
}

TEST(FareCellWrites, StopOrderFromZeroAndBelowTheSection) {
    DisplaySettings s;
    s.stopOrder = {true, 0};
    s.stopOrderFromZero = true;
    const auto writes = fareCellWrites(rowWithFares(), 1, 5, QString(), s);
    // Cell 1 lies below section 5 and gets no fare, yet information may still be written there.
    // Row 1 counted from zero shows 0.
    EXPECT_EQ(writes.back(), (CellWrite{1, DigitValue(int16_t(0))}));
    s.stopOrderFromZero = false;
    EXPECT_EQ(fareCellWrites(rowWithFares(), 2, 5, QString(), s).back(),
              (CellWrite{1, DigitValue(int16_t(2))}));
}

TEST(FareCellWrites, InformationIsNeverDoubled) {
    DisplaySettings s;
    s.lateNight = true;
    s.dataColumn = {true, 23};
    s.dataColumnIndex = 0;
    const auto writes = fareCellWrites(rowWithFares(), 1, 1, QString(), s);
    // Cell 24 is written twice: first its fare, 240 doubled to 480, then column 1 as information,
    // which stays 10 despite the late-night setting.
    EXPECT_EQ(writes[23], (CellWrite{24, DigitValue(int16_t(480))}));
    EXPECT_EQ(writes.back(), (CellWrite{24, DigitValue(int16_t(10))}));
}

// Update formats the given day as month-day-year, while Hold and Fixed return the third and fourth
// arguments as they stand, so the fixed text keeps its slashes.
TEST(TicketDate, ByMode) {
    const QDate day(2026, 3, 9);
    EXPECT_EQ(ticketDateText(DateMode::Update, day, "01-01-2020", "2030/12/31"),
              QStringLiteral("03-09-2026"));
    EXPECT_EQ(ticketDateText(DateMode::Hold, day, "01-01-2020", "2030/12/31"),
              QStringLiteral("01-01-2020"));
    EXPECT_EQ(ticketDateText(DateMode::Fixed, day, "01-01-2020", "2030/12/31"),
              QStringLiteral("2030/12/31"));
    EXPECT_EQ(todayText(day).size(), 10);
}

}  // namespace
