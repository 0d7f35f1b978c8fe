/*
 * Checks the fare file format in both directions. Files come either from encodeFareData or from
 * bytes assembled by hand, and load sends both through a reader over an in-memory buffer and on
 * into a FareTable, so decoding and copying are tested together. The tests then look at the rows
 * that reach the table, including the blank ones after the last record and the ones that must
 * survive a damaged file.
 */
#include "fare/faredatafile.h"

#include "platform/apperror.h"

#include <gtest/gtest.h>
#include <QBuffer>

namespace {

// Column k holds fareBase + k, and makeRoute gives row i the base 10 * i, so a value tells its
// place: row 3, column 2 is 32.
FareRow makeRow(const QString& name, int16_t ticket, int16_t fareBase) {
    FareRow row;
    row.StopName = name;
    row.TicketNo = ticket;
    for (int k = 1; k <= FareRow::kDataColumns; ++k)
        row.Data[size_t(k - 1)] = int16_t(fareBase + k);
    return row;
}

std::vector<FareRow> makeRoute(int count) {
    std::vector<FareRow> rows;
    for (int i = 1; i <= count; ++i)
        rows.push_back(makeRow(QStringLiteral("停留所%1").arg(i), int16_t(i), int16_t(i * 10)));
    return rows;
}

// Reads a whole file as the route setting does: the count, then the records, then the copy.
void load(const QByteArray& bytes, FareTable& table) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    FareDataReader reader(buffer);
    const int16_t n = reader.readRowCount();
    // readRecords finishes before copyIntoTable is entered, so a file that ends early throws while
    // the table is still untouched.
    copyIntoTable(reader.readRecords(n), table);
}

// A record written byte by byte, independently of the writer under test.
QByteArray handRecord(const QByteArray& nameBytes, int16_t ticket, int16_t firstFare) {
    QByteArray r;
    r.append(char(nameBytes.size() & 0xFF)).append(char(nameBytes.size() >> 8));
    r.append(nameBytes);
    r.append(char(ticket & 0xFF)).append(char((ticket >> 8) & 0xFF));
    r.append(char(firstFare & 0xFF)).append(char((firstFare >> 8) & 0xFF));
    // These are the other 149 two-byte fares. With the length, ticket and first fare, a record
    // takes 304 bytes besides its name.
    r.append(QByteArray(298, '\0'));
    return r;
}

TEST(FareDataFile, HandMadeFileWithEmptyName) {
    // The explicit size keeps the zero byte, which would otherwise end the literal. The count is
    // stored low byte first.
    QByteArray file("\x01\x00", 2);
    file += handRecord(QByteArray(), 1, -1);
    FareTable table;
    load(file, table);
    EXPECT_EQ(table.row(1).StopName, QString());
    EXPECT_EQ(table.row(1).TicketNo, 1);
    EXPECT_EQ(table.row(1).data(1), -1);  // the marker stays a marker
    for (int r = 2; r <= FareTable::kRows; ++r) ASSERT_TRUE(table.row(r).isBlank());
}

TEST(FareDataFile, FourKanjiNameIsEightBytes) {
    // Shift-JIS takes two bytes for each of these characters, and the length prefix counts bytes,
    // so it is 8 and not 4.
    const QByteArray name("\x96\x6B\x8A\x43\x93\xB9\x89\x77", 8);  // 北海道駅
    QByteArray file("\x02\x00", 2);
    file += handRecord(name, 7, 230) + handRecord("S1", 8, 0);
    FareTable table;
    load(file, table);
    EXPECT_EQ(table.row(1).StopName, QStringLiteral("北海道駅"));
    EXPECT_EQ(table.row(1).data(1), 230);
    EXPECT_EQ(table.row(2).StopName, QStringLiteral("S1"));
    EXPECT_EQ(table.row(2).TicketNo, 8);
    // The writer lays it out the same way.
    FareRow row;
    row.StopName = QStringLiteral("北海道駅");
    EXPECT_EQ(encodeFareData({row}).size(), 2 + 304 + 8);
}

// Rows 11 to 40 still hold the first route when the second is loaded, so the copy has to blank
// them as well as write rows 1 to 10.
TEST(FareDataFile, SecondShorterRouteBlanksTheRest) {
    FareTable table;
    load(encodeFareData(makeRoute(40)), table);
    EXPECT_EQ(table.row(40).StopName, QStringLiteral("停留所40"));
    load(encodeFareData(makeRoute(10)), table);
    EXPECT_EQ(table.row(10).StopName, QStringLiteral("停留所10"));
    EXPECT_EQ(table.row(10).data(150), 250);
    for (int r = 11; r <= FareTable::kRows; ++r) ASSERT_TRUE(table.row(r).isBlank()) << r;
}

TEST(FareDataFile, TrailingBytesChangeNothing) {
    FareTable plain, trailed;
    const QByteArray file = encodeFareData(makeRoute(3));
    load(file, plain);
    load(file + QByteArray("\x05\x00garbage", 9), trailed);
    // Row 4 lies just past the last record, where trailing bytes wrongly read as a record would
    // show up.
    for (int r = 1; r <= 4; ++r) {
        EXPECT_EQ(plain.row(r).StopName, trailed.row(r).StopName);
        EXPECT_EQ(plain.row(r).Data, trailed.row(r).Data);
    }
}

TEST(FareDataFile, InvalidNameBytesBecomeTheDefaultCharacter) {
    QByteArray file("\x01\x00", 2);
    // 0x82 is the first half of a two-byte Shift-JIS character, and the name ends before the
    // second half.
    file += handRecord(QByteArray("\x82", 1), 1, 0);
    FareTable table;
    load(file, table);
    EXPECT_EQ(table.row(1).StopName, QStringLiteral("?"));
}

struct Refused {
    const char* name;
    QByteArray bytes;
};

class RefusedFiles : public ::testing::TestWithParam<Refused> {};

TEST_P(RefusedFiles, KeepThePreviousTable) {
    FareTable table;
    load(encodeFareData(makeRoute(5)), table);
    try {
        load(GetParam().bytes, table);
        FAIL() << "accepted";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), int(ErrorNumber::InputPastEndOfFile));
    }
    EXPECT_EQ(table.row(5).StopName, QStringLiteral("停留所5"));
    EXPECT_EQ(table.row(3).data(2), 32);
}

QByteArray truncated(int rows, int cut) {
    QByteArray b = encodeFareData(makeRoute(rows));
    b.chop(cut);
    return b;
}

QByteArray countLargerThanRecords() {
    QByteArray b = encodeFareData(makeRoute(2));
    // Raises the low byte of the count from 2 to 3, so the read of the third record starts at the
    // end of the file.
    b[0] = 3;
    return b;
}

INSTANTIATE_TEST_SUITE_P(Table, RefusedFiles,
                         ::testing::Values(Refused{"empty", QByteArray()},
                                           Refused{"one_byte", QByteArray("\x01", 1)},
                                           Refused{"last_record_short", truncated(3, 1)},
                                           Refused{"name_cut", truncated(1, 300)},
                                           Refused{"count_too_large", countLargerThanRecords()}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FareDataFile, CountIsReadAloneSoTheCallerCanRefuseIt) {
    QByteArray b = encodeFareData(makeRoute(1));
    // Low byte first, 0x2E and 0x01 make 0x012E, which is 302.
    b[0] = char(0x2E);
    b[1] = char(0x01);  // 302 rows announced
    QBuffer buffer(&b);
    buffer.open(QIODevice::ReadOnly);
    FareDataReader reader(buffer);
    EXPECT_EQ(reader.readRowCount(), 302);
    // The buffer works on b itself, so after the seek the same reader sees the new bytes. The
    // count is signed: 0xFFFF reads as -1.
    b[0] = char(0xFF);
    b[1] = char(0xFF);
    buffer.seek(0);
    EXPECT_EQ(reader.readRowCount(), -1);
}

TEST(FareDataFile, MoreThan301RowsCannotBeCopiedIn) {
    FareTable table;
    EXPECT_THROW(copyIntoTable(makeRoute(302), table), AppError);
    // The size must be refused before the first row is written, not when row 302 is reached.
    EXPECT_TRUE(table.row(1).isBlank());
}

}  // namespace
