#pragma once
// The formats a ticket plug-in can ask for after a placeholder's name ({date:wareki},
// {ticket:2,full}): dates and times read from the texts the board forms, and whole numbers
// padded with zeros or set in full-width digits. The Japanese era comes from ICU's Japanese
// calendar, so a new era needs no change here; its first year is written 元年.
// A date or time text the board did not form in one of its ways, or a day before the first era
// ICU knows, is printed as it came, so a ticket never hides what it was given.
//   date("12-20-2026", u"wareki") == "令和8年12月20日";  date("2026/10/08", u"md") == "10月8日"
//   date("12-20-2026", u"wareki-kanji") == "令和八年十二月二十日"
//   date("12-20-2026", u"wareki-short") == "R8.12.20";  date("12-20-2026", u"weekday") == "日"
//   time("08:15:30", u"hm") == "08:15";  time("08:15:30", u"hm-kanji") == "8時15分"
//   number(7, {2, true}) == "０７"
#include <QDate>
#include <QString>
#include <QStringView>

#include <optional>

namespace ticketformat {

// The board's date text: mm-dd-yyyy in the running modes, yyyy/mm/dd for a fixed date.
std::optional<QDate> readBoardDate(const QString& text);

// Empty format: the text as the board formed it.
bool isDateFormat(QStringView format);
bool isTimeFormat(QStringView format);
QString date(const QString& boardText, QStringView format);
QString time(const QString& boardText, QStringView format);

// The era name, its one-letter form (R, H, S, T, M; older eras have none and keep their
// name) and the year within it, from ICU's Japanese calendar; nullopt where ICU has no era for
// the date or the day lies before its first.
struct EraYear {
    QString era;
    QString letter;
    int year = 0;
};
std::optional<EraYear> japaneseEra(QDate date);

// {ticket:2}, {route:full}, {row:3,full}: a digit count 1–9 and "full", each at most once,
// in either order. Empty: plain decimal.
struct NumberFormat {
    int digits = 0;  // 0: as many as the number has
    bool fullWidth = false;
};
std::optional<NumberFormat> readNumberFormat(QStringView format);
QString number(qint64 value, NumberFormat format);

// A number 0–9999 in kanji as dates are written: 8 八, 12 十二, 20 二十, 2026 二千二十六.
QString kanjiNumber(int value);

}  // namespace ticketformat
