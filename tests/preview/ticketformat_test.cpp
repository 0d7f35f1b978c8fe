/*
 * Feeds placeholder templates such as {date:wareki} to TicketPlugin::fillIn and compares the whole
 * result with the expected string, for dates, times and numbers; a last table calls
 * ticketformat::kanjiNumber directly. The fillIn tables share one plug-in parsed from JSON, and a
 * helper with default field values lets a case state only what it varies. Each table row runs as a
 * test of its own, named from the row, so names have to be unique within a table and hold only
 * letters, digits and underscores.
 */
#include "preview/ticketformat.h"
#include "preview/ticketplugin.h"

#include "preview/pluginfixtures.h"

#include <gtest/gtest.h>

namespace {

// A plug-in that prints date, time and route, so every placeholder may be filled in.
const TicketPlugin& plugin() {
    // Parsed on the first call and then shared by every case. The layout's text has to name
    // {date}, {time} and {route}, since the parser refuses a plug-in that declares a print it does
    // not use. The templates under test are not taken from this layout; they reach fillIn as
    // arguments.
    static const auto loaded = TicketPlugin::parse(
        pluginJson(R"("prints":{"date":true,"time":true,"route":true})",
                   R"([{"type":"text","box":[0,0,100,50],"text":"{date}{time}{route}{ticket}"}])"),
        QString());
    return *loaded;
}

// The defaults 12, 7 and 3 differ from each other, so a template that picked up the wrong number
// would show it. The closing -1 means that no company is chosen, and an empty date or time stands
// for a board that gave none.
QString filled(const char16_t* text, const QString& date, const QString& time = {},
               int32_t route = 12, int16_t ticket = 7, int16_t row = 3) {
    return plugin().fillIn(QString::fromUtf16(text),
                           {QStringLiteral("中央駅"), date, time, route, ticket, row, -1});
}

// Pairs what the board hands over with the template and the text that must come out. The date
// reaches fillIn as plain text, so the formatter has to recognise its order by itself.
struct DateCase {
    const char* name;
    const char16_t* boardText;  // as the board forms it in one of its modes
    const char16_t* format;
    const char16_t* expected;
};

// Empty on purpose: it only gives the suite its name and its parameter type.
class DateFormats : public ::testing::TestWithParam<DateCase> {};

TEST_P(DateFormats, ReadEitherBoardTextAndWriteTheFormat) {
    const DateCase& c = GetParam();
    EXPECT_EQ(filled(c.format, QString::fromUtf16(c.boardText)), QString::fromUtf16(c.expected));
}

// Most formats are tried with both board forms, month first with hyphens and year first with
// slashes. Era years follow by subtraction: 2026 is 令和8 because 2026 - 2018 = 8, and 1999 is 平成11
// because 1999 - 1988 = 11. The era turns on the day, not on the year: 7 January 1989 is still
// 昭和64, the next day 平成元年. 2026/10/08 shows that the written forms drop leading zeros while iso
// keeps them. A template may use the date twice, as weekday_in_brackets does.
INSTANTIATE_TEST_SUITE_P(
    Table, DateFormats,
    ::testing::Values(
        DateCase{"raw_us_order", u"12-20-2026", u"{date}", u"12-20-2026"},
        DateCase{"raw_fixed", u"2026/10/08", u"{date}", u"2026/10/08"},
        DateCase{"wareki_us_order", u"12-20-2026", u"{date:wareki}", u"令和8年12月20日"},
        DateCase{"wareki_fixed", u"2026/10/08", u"{date:wareki}", u"令和8年10月8日"},
        DateCase{"dots_us_order", u"12-20-2026", u"{date:wareki-dots}", u"8.12.20"},
        DateCase{"dots_fixed", u"2026/10/08", u"{date:wareki-dots}", u"8.10.8"},
        DateCase{"ymd_us_order", u"12-20-2026", u"{date:ymd}", u"2026年12月20日"},
        DateCase{"ymd_fixed", u"2026/10/08", u"{date:ymd}", u"2026年10月8日"},
        DateCase{"md_us_order", u"12-20-2026", u"{date:md}", u"12月20日"},
        DateCase{"md_fixed", u"2026/10/08", u"{date:md}", u"10月8日"},
        DateCase{"iso_us_order", u"12-20-2026", u"{date:iso}", u"2026-12-20"},
        DateCase{"iso_fixed", u"2026/10/08", u"{date:iso}", u"2026-10-08"},
        // The era changes overnight; its first year is named, not counted.
        DateCase{"last_day_of_heisei", u"04-30-2019", u"{date:wareki}", u"平成31年4月30日"},
        DateCase{"first_day_of_reiwa", u"05-01-2019", u"{date:wareki}", u"令和元年5月1日"},
        DateCase{"first_day_of_reiwa_fixed", u"2019/05/01", u"{date:wareki}", u"令和元年5月1日"},
        DateCase{"first_year_in_dots", u"05-01-2019", u"{date:wareki-dots}", u"1.5.1"},
        DateCase{"second_year", u"01-01-2020", u"{date:wareki}", u"令和2年1月1日"},
        DateCase{"heisei_first_year", u"01-08-1989", u"{date:wareki}", u"平成元年1月8日"},
        DateCase{"showa_last_day", u"01-07-1989", u"{date:wareki}", u"昭和64年1月7日"},
        // In kanji numerals, as a ticket set in vertical type reads; the first year is 元年.
        DateCase{"kanji", u"12-20-2026", u"{date:wareki-kanji}", u"令和八年十二月二十日"},
        DateCase{"kanji_fixed", u"2026/10/08", u"{date:wareki-kanji}", u"令和八年十月八日"},
        DateCase{"kanji_first_year", u"05-01-2019", u"{date:wareki-kanji}", u"令和元年五月一日"},
        DateCase{"kanji_eleven_and_thirty_one", u"01-31-1999", u"{date:wareki-kanji}",
                 u"平成十一年一月三十一日"},
        DateCase{"kanji_showa_last_year", u"01-07-1989", u"{date:wareki-kanji}",
                 u"昭和六十四年一月七日"},
        // The era's letter; the first year is a number here, as in the dotted form.
        DateCase{"short", u"12-20-2026", u"{date:wareki-short}", u"R8.12.20"},
        DateCase{"short_fixed", u"2026/10/08", u"{date:wareki-short}", u"R8.10.8"},
        DateCase{"short_first_year", u"05-01-2019", u"{date:wareki-short}", u"R1.5.1"},
        DateCase{"short_heisei", u"04-30-2019", u"{date:wareki-short}", u"H31.4.30"},
        DateCase{"short_showa", u"01-07-1989", u"{date:wareki-short}", u"S64.1.7"},
        DateCase{"short_meiji_last_day", u"07-29-1912", u"{date:wareki-short}", u"M45.7.29"},
        DateCase{"short_taisho_first_day", u"07-30-1912", u"{date:wareki-short}", u"T1.7.30"},
        DateCase{"weekday_sunday", u"12-20-2026", u"{date:weekday}", u"日"},
        DateCase{"weekday_monday", u"2026/12/21", u"{date:weekday}", u"月"},
        DateCase{"weekday_saturday", u"12-26-2026", u"{date:weekday}", u"土"},
        DateCase{"weekday_in_brackets", u"02-29-2028", u"{date:md}（{date:weekday}）",
                 u"2月29日（火）"},
        // Before the first era ICU knows (大化, 645) there is no era year to print.
        DateCase{"before_the_first_era", u"01-01-0001", u"{date:wareki}", u"01-01-0001"},
        DateCase{"before_the_first_era_in_kanji", u"0001/01/01", u"{date:wareki-kanji}",
                 u"0001/01/01"},
        DateCase{"before_the_first_era_short", u"01-01-0001", u"{date:wareki-short}",
                 u"01-01-0001"},
        // Not a date the board forms: printed as it came, not guessed at.
        DateCase{"no_such_day", u"02-30-2026", u"{date:wareki}", u"02-30-2026"},
        DateCase{"no_such_day_weekday", u"02-30-2026", u"{date:weekday}", u"02-30-2026"},
        DateCase{"other_order", u"20.12.2026", u"{date:ymd}", u"20.12.2026"},
        DateCase{"empty", u"", u"[{date:iso}]", u"[]"}),
    [](const auto& info) { return std::string(info.param.name); });

// Here the board's text is a time; the date is left empty, since these templates do not read it.
struct TimeCase {
    const char* name;
    const char16_t* boardText;
    const char16_t* format;
    const char16_t* expected;
};

class TimeFormats : public ::testing::TestWithParam<TimeCase> {};

TEST_P(TimeFormats, DropOrKeepTheSeconds) {
    const TimeCase& c = GetParam();
    EXPECT_EQ(filled(c.format, {}, QString::fromUtf16(c.boardText)),
              QString::fromUtf16(c.expected));
}

// Seconds are cut off, not rounded: 00:00:59 becomes 0時0分. When the board gives only minutes, hms
// adds the missing part, so 8:15 turns into 08:15:00 with the hour padded as well. The kanji form
// goes the other way and drops leading zeros, 23:05 giving 23時5分. Text that is no time comes back
// unchanged, whichever format was asked for.
INSTANTIATE_TEST_SUITE_P(
    Table, TimeFormats,
    ::testing::Values(TimeCase{"raw", u"08:15:30", u"{time}", u"08:15:30"},
                      TimeCase{"hm", u"08:15:30", u"{time:hm}", u"08:15"},
                      TimeCase{"hms", u"08:15:30", u"{time:hms}", u"08:15:30"},
                      TimeCase{"hms_of_minutes_only", u"8:15", u"{time:hms}", u"08:15:00"},
                      TimeCase{"kanji", u"08:15:30", u"{time:hm-kanji}", u"8時15分"},
                      TimeCase{"kanji_of_minutes_only", u"23:05", u"{time:hm-kanji}", u"23時5分"},
                      TimeCase{"kanji_midnight", u"00:00:59", u"{time:hm-kanji}", u"0時0分"},
                      TimeCase{"kanji_not_a_time", u"朝", u"{time:hm-kanji}", u"朝"},
                      TimeCase{"not_a_time", u"朝", u"{time:hm}", u"朝"}),
    [](const auto& info) { return std::string(info.param.name); });

// Sets all three numbers in each case, so that one row can check several placeholders together.
struct NumberCase {
    const char* name;
    const char16_t* text;
    int32_t route;
    int16_t ticket;
    int16_t row;
    const char16_t* expected;
};

class NumberFormats : public ::testing::TestWithParam<NumberCase> {};

// Date and time are passed as empty strings only to reach the numeric parameters behind them.
TEST_P(NumberFormats, PadWithZerosAndWriteFullWidth) {
    const NumberCase& c = GetParam();
    EXPECT_EQ(filled(c.text, {}, {}, c.route, c.ticket, c.row), QString::fromUtf16(c.expected));
}

// The number in a format is a least width, not a fixed one: 123 under {ticket:2} stays 123. It
// counts digits without the sign, so -7 under {ticket:3} gives -007, with the zeros after the
// minus. full converts the sign together with the digits, and it may stand before or after the
// width.
INSTANTIATE_TEST_SUITE_P(
    Table, NumberFormats,
    ::testing::Values(NumberCase{"plain", u"{ticket}/{route}/{row}", 12, 7, 3, u"7/12/3"},
                      NumberCase{"padded", u"{ticket:2}/{route:3}/{row:2}", 12, 7, 3, u"07/012/03"},
                      NumberCase{"wider_than_padding", u"{ticket:2}", 12, 123, 3, u"123"},
                      NumberCase{"full_width", u"{ticket:full}", 12, 17, 3, u"１７"},
                      NumberCase{"padded_full_width", u"{ticket:2,full}", 12, 7, 3, u"０７"},
                      NumberCase{"either_order", u"{route:full,3}", 12, 7, 3, u"０１２"},
                      NumberCase{"row_full_width", u"{row:full}", 12, 7, 30, u"３０"},
                      NumberCase{"negative_padded", u"{ticket:3}", 12, -7, 3, u"-007"},
                      NumberCase{"negative_full_width", u"{ticket:2,full}", 12, -7, 3, u"－０７"}),
    [](const auto& info) { return std::string(info.param.name); });

struct KanjiCase {
    int value;
    const char16_t* expected;
};

class KanjiNumbers : public ::testing::TestWithParam<KanjiCase> {};

// Goes past the plug-in and its templates, so values no date could hold, such as 0 and 999, can be
// checked too.
TEST_P(KanjiNumbers, AreWrittenWithTheirPlaces) {
    EXPECT_EQ(ticketformat::kanjiNumber(GetParam().value), QString::fromUtf16(GetParam().expected));
}

// A one is not written before ten, hundred or thousand: 10 is 十, 100 is 百 and 1000 is 千. Empty
// places are skipped without a zero, so 105 is 百五 and 2026 is 二千, 二十 and 六 put together. Only the
// value 0 itself is written 〇. The tests are named after the value with an n in front, so a value
// can stand in the table only once.
INSTANTIATE_TEST_SUITE_P(Table, KanjiNumbers,
                         ::testing::Values(KanjiCase{0, u"〇"}, KanjiCase{1, u"一"},
                                           KanjiCase{9, u"九"}, KanjiCase{10, u"十"},
                                           KanjiCase{11, u"十一"}, KanjiCase{20, u"二十"},
                                           KanjiCase{31, u"三十一"}, KanjiCase{64, u"六十四"},
                                           KanjiCase{100, u"百"}, KanjiCase{105, u"百五"},
                                           KanjiCase{110, u"百十"}, KanjiCase{999, u"九百九十九"},
                                           KanjiCase{2026, u"二千二十六"}, KanjiCase{1000, u"千"}),
                         [](const auto& info) { return "n" + std::to_string(info.param.value); });

}  // namespace
