/*
 * Exercises the CSV form of a fare file in both directions, readFareCsv into rows and writeFareCsv
 * back out. Canonical text has to come back unchanged, looser forms have to settle into the
 * canonical one, and faulty text has to raise a FareCsvError that places the fault by line, column
 * and column name. The helpers build headers and padding by hand, so the expected text does not
 * depend on the writer.
 */
#include "faretool/farecsv.h"

#include "fare/faredatafile.h"
#include "routefixtures.h"

#include <gtest/gtest.h>

namespace {

// The zeros that fill a canonical row out to its width.
QByteArray zeros(int count) {
    QByteArray out;
    for (int i = 0; i < count; ++i) out += ",0";
    return out;
}

QByteArray header(int dataColumns) {
    QByteArray out = "StopName,TicketNo";
    for (int k = 1; k <= dataColumns; ++k) out += ",Data" + QByteArray::number(k);
    return out + '\n';
}

// A canonical CSV by hand: quoted names where needed, the marker, an empty name, and one row
// with a value in column 26, which widens every row to 26 data columns.
QByteArray canonicalCsv() {
    // Each row's fares must come to 26: 26 zeros, 1 + 25, 2 + 24, and 2 + 23 + 1 for the last.
    // With one too few, the reader would refuse the row for not matching the header.
    return header(26) +                                            //
           "汐風駅前,1" + zeros(26) + "\n" +                       //
           "\"本町, 北口\",2,170" + zeros(25) + "\n" +             //
           "\"「\"\"森\"\"」入口\",3,180,-1" + zeros(24) + "\n" +  //
           ",0,190,180" + zeros(23) + ",2\n";
}

TEST(FareCsv, CanonicalTextReadsAndWritesBackByteForByte) {
    const std::vector<FareRow> rows = readFareCsv(canonicalCsv());
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[1].StopName, QStringLiteral("本町, 北口"));
    EXPECT_EQ(rows[2].StopName, QStringLiteral("「\"森\"」入口"));
    // data() counts from 1, like the Data headings, so this is the field under Data2.
    EXPECT_EQ(rows[2].data(2), -1);
    // Qt holds null and empty strings equal, so this accepts either.
    EXPECT_EQ(rows[3].StopName, QString());
    EXPECT_EQ(rows[3].data(2), 180);
    EXPECT_EQ(rows[3].data(26), 2);
    EXPECT_EQ(writeFareCsv(rows), canonicalCsv());
}

TEST(FareCsv, ThroughTheFareFileAndBack) {
    const std::vector<FareRow> route = risingRoute(30);
    const QByteArray csv = writeFareCsv(route);
    EXPECT_EQ(encodeFareData(readFareCsv(csv)), encodeFareData(route));
}

TEST(FareCsv, LooseFormsReadAsTheCanonicalOne) {
    // A spreadsheet's export: byte-order mark, CR LF, more columns than needed, a name quoted
    // that need not be.
    QByteArray loose = "\xEF\xBB\xBF" + header(30).replace("\n", "\r\n");
    loose += "\"汐風駅前\",1" + zeros(30) + "\r\n";
    loose += "本町,2,170" + zeros(29) + "\r\n";
    QByteArray canonical = header(24);
    canonical += "汐風駅前,1" + zeros(24) + "\n";
    canonical += "本町,2,170" + zeros(23) + "\n";
    // Columns beyond 24 that hold just zeros are dropped, so 30 become 24, while the 2 in column
    // 26 kept the canonical file above at 26.
    EXPECT_EQ(writeFareCsv(readFareCsv(loose)), canonical);
    // Fewer columns than the fare cells: the rest are 0.
    const QByteArray narrow = "StopName,TicketNo,Data1\n汐風駅前,1,0\n本町,2,170";
    EXPECT_EQ(writeFareCsv(readFareCsv(narrow)), canonical);
}

struct ErrorCase {
    const char* name;
    QByteArray csv;
    int line;
    // 0 marks a fault of the line as a whole, such as a blank line or a surplus row. 5 in a
    // four-column file is the first field too many, which has no column name.
    int column;
    const char* columnName;
    const char* saying;  // a part of the message that tells the fault
};

void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

class Errors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(Errors, NameTheLineTheColumnAndTheFault) {
    const ErrorCase& c = GetParam();
    try {
        readFareCsv(c.csv);
        // FAIL records the failure and returns; it throws nothing by default, so the handler below
        // does not swallow it.
        FAIL() << "read without complaint";
    } catch (const FareCsvError& e) {
        EXPECT_EQ(e.line(), c.line);
        EXPECT_EQ(e.column(), c.column);
        EXPECT_EQ(e.columnName(), QString::fromUtf8(c.columnName));
        EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.saying))) << e.message().toStdString();
    }
}

const QByteArray kHead = "StopName,TicketNo,Data1,Data2\n汐風駅前,1,0,0\n";

QByteArray nameOfKanji(int count) {
    QByteArray name;
    // Each kanji is 2 bytes in code page 932, though 3 in UTF-8: 32768 of them make 65536, one
    // more than a two-byte length can hold.
    for (int i = 0; i < count; ++i) name += "駅";
    return name;
}

QByteArray rowsBeyondTheTable() {
    QByteArray csv = "StopName,TicketNo\n";
    for (int k = 1; k <= 302; ++k)
        csv += "停" + QByteArray::number(k) + "," + QByteArray::number(k) + "\n";
    return csv;
}

// The 17O of fare_not_a_number ends in the letter O. For a short row the column is the first one
// absent: 3 fields under 4 headings give 4, Data2. A quoted line break is legal CSV, yet a name
// may not contain one, and the line given is where the field begins.
INSTANTIATE_TEST_SUITE_P(
    Table, Errors,
    ::testing::Values(
        ErrorCase{"too_few_columns", kHead + "本町,2,170\n", 3, 4, "Data2",
                  "has 3 columns and the header 4"},
        ErrorCase{"too_many_columns", kHead + "本町,2,170,0,0\n", 3, 5, "",
                  "has 5 columns and the header 4"},
        ErrorCase{"fare_not_a_number", kHead + "本町,2,17O,0\n", 3, 3, "Data1",
                  "\"17O\" is not a whole number"},
        ErrorCase{"fare_with_a_fraction", kHead + "本町,2,170.5,0\n", 3, 3, "Data1",
                  "is not a whole number"},
        ErrorCase{"ticket_empty", kHead + "本町,,170,0\n", 3, 2, "TicketNo", "it is empty"},
        ErrorCase{"beyond_16_bits", kHead + "本町,2,40000,0\n", 3, 3, "Data1",
                  "does not fit in 16 bits"},
        ErrorCase{"name_too_long", kHead + nameOfKanji(32768) + ",2,170,0\n", 3, 1, "StopName",
                  "65536 bytes long in code page 932"},
        ErrorCase{"name_the_code_page_lacks", kHead + "バス停🚌€,2,170,0\n", 3, 1, "StopName",
                  "code page 932 cannot hold \"🚌€\""},
        ErrorCase{"name_with_a_line_break", kHead + "\"本\n町\",2,170,0\n", 3, 1, "StopName",
                  "U+000A"},
        ErrorCase{"name_not_utf8", kHead + "\x96\x7B\x92\xAC,2,170,0\n", 3, 1, "StopName",
                  "not valid UTF-8"},
        ErrorCase{"quote_never_closed", kHead + "\"本町,2,170,0\n", 3, 1, "StopName",
                  "never closed"},
        ErrorCase{"quote_inside_a_field", kHead + "本\"町\",2,170,0\n", 3, 1, "StopName",
                  "a double quote inside it"},
        ErrorCase{"text_after_closing_quote", kHead + "\"本町\"前,2,170,0\n", 3, 1, "StopName",
                  "after its closing quote"},
        ErrorCase{"blank_line", kHead + "\n本町,2,170,0\n", 3, 0, "", "a blank line"},
        ErrorCase{"header_misnamed", "StopName,TicketNo,Fare1\n", 1, 3, "Data1", "not \"Fare1\""},
        ErrorCase{"header_without_ticket", "StopName\n汐風駅前\n", 1, 2, "TicketNo",
                  "should name this column TicketNo"},
        ErrorCase{"empty_file", "", 1, 0, "", "needs at least the header"},
        ErrorCase{"more_rows_than_the_table", rowsBeyondTheTable(), 303, 0, "",
                  "a row beyond 301"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
