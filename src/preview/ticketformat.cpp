/*
 * Rewrites the board's date and time texts, and plain numbers, in the form a format name asks for.
 * date parses its text with readBoardDate and, for the era formats, gets the era from japaneseEra,
 * which relies on ICU; date and time hand the text back unchanged when the format is empty or the
 * text cannot be read. isDateFormat, isTimeFormat and readNumberFormat tell whether a format is
 * known. That has to be asked separately, since date treats an unknown name as wareki and time
 * treats it as hm.
 */
#include "preview/ticketformat.h"

#include <QRegularExpression>

#include <unicode/calendar.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <memory>

namespace ticketformat {

namespace {

QString fromIcu(const icu::UnicodeString& text) {
    // Both sides are UTF-16, so the units are copied as they are. The length is passed because
    // ICU's buffer need not end in a null.
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

}  // namespace

std::optional<QDate> readBoardDate(const QString& text) {
    // The separator decides the order: with hyphens the month comes first, so 04-01-2024 is 1
    // April, while slashes put the year first.
    static const QRegularExpression kUsOrder(QStringLiteral("^(\\d{1,2})-(\\d{1,2})-(\\d{4})$"));
    static const QRegularExpression kFixed(QStringLiteral("^(\\d{4})/(\\d{1,2})/(\\d{1,2})$"));
    QDate date;
    if (const auto m = kUsOrder.match(text); m.hasMatch())
        date = QDate(m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt());
    else if (const auto f = kFixed.match(text); f.hasMatch())
        date = QDate(f.captured(1).toInt(), f.captured(2).toInt(), f.captured(3).toInt());
    // Also catches text that matched a pattern but names no real day, such as 02-30-2024.
    if (!date.isValid()) return std::nullopt;
    return date;
}

bool isDateFormat(QStringView format) {
    return format.isEmpty() || format == u"wareki" || format == u"wareki-kanji" ||
           format == u"wareki-dots" || format == u"wareki-short" || format == u"ymd" ||
           format == u"md" || format == u"iso" || format == u"weekday";
}

bool isTimeFormat(QStringView format) {
    return format.isEmpty() || format == u"hm" || format == u"hms" || format == u"hm-kanji";
}

QString kanjiNumber(int value) {
    static const char16_t kDigits[] = u"〇一二三四五六七八九";
    // Only 1 to 9999 can be written with the units below; other values but zero fall back to
    // ordinary digits.
    if (value <= 0 || value > 9999)
        return value == 0 ? QStringLiteral("〇") : QString::number(value);
    static const char16_t kUnits[] = u"千百十";
    QString out;
    const int places[] = {1000, 100, 10};
    // 2024 gives 二千, skips the empty hundreds, then adds 二十, and the ones follow after the loop:
    // 二千二十四.
    for (int i = 0; i < 3; ++i) {
        const int digit = value / places[i] % 10;
        if (digit == 0) continue;
        if (digit > 1) out += QChar(kDigits[digit]);  // 十, not 一十
        out += QChar(kUnits[i]);
    }
    if (value % 10 != 0) out += QChar(kDigits[value % 10]);
    return out;
}

std::optional<EraYear> japaneseEra(QDate date) {
    if (!date.isValid()) return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    // Noon in UTC on that day, so no time zone moves the date across midnight.
    icu::GregorianCalendar gregorian(*icu::TimeZone::getGMT(), status);
    if (U_FAILURE(status)) return std::nullopt;
    // A new calendar holds the current time; clearing it keeps leftover milliseconds out of the
    // instant. ICU counts months from 0, hence the month minus one below.
    gregorian.clear();
    gregorian.set(date.year(), date.month() - 1, date.day(), 12, 0, 0);
    const UDate instant = gregorian.getTime(status);

    const icu::Locale locale("ja_JP@calendar=japanese");
    // createInstance takes ownership of the zone passed to it, while getGMT's zone belongs to ICU,
    // so it is given a clone.
    std::unique_ptr<icu::Calendar> japanese(
        icu::Calendar::createInstance(icu::TimeZone::getGMT()->clone(), locale, status));
    if (U_FAILURE(status) || !japanese) return std::nullopt;
    japanese->setTime(instant, status);
    const int year = japanese->get(UCAL_YEAR, status);
    // Before its first era (大化, 645) ICU counts the first era's years back below 1.
    if (U_FAILURE(status) || year < 1) return std::nullopt;

    const auto eraText = [&](const char16_t* pattern) -> QString {
        icu::SimpleDateFormat format(icu::UnicodeString(pattern), locale, status);
        if (U_FAILURE(status)) return {};
        // Must match the zone the instant was built in. In a default zone of UTC+13, noon GMT is
        // already the next day, and the last day of an era would get the next era's name.
        format.setTimeZone(*icu::TimeZone::getGMT());
        icu::UnicodeString text;
        format.format(instant, text);
        return U_FAILURE(status) ? QString() : fromIcu(text);
    };
    const QString era = eraText(u"G");
    // ICU's narrow form is the Latin letter for the modern eras and the name for older ones.
    const QString letter = eraText(u"GGGGG");
    if (era.isEmpty() || letter.isEmpty()) return std::nullopt;
    return EraYear{era, letter, year};
}

QString date(const QString& boardText, QStringView format) {
    if (format.isEmpty()) return boardText;
    const auto d = readBoardDate(boardText);
    if (!d) return boardText;
    if (format == u"ymd")
        return QStringLiteral("%1年%2月%3日").arg(d->year()).arg(d->month()).arg(d->day());
    if (format == u"md") return QStringLiteral("%1月%2日").arg(d->month()).arg(d->day());
    if (format == u"iso") return d->toString(Qt::ISODate);
    if (format == u"weekday") {
        static const char16_t kDays[] = u"日月火水木金土";
        // Qt numbers Monday 1 to Sunday 7; the remainder moves Sunday to 0, where 日 stands.
        return QString(QChar(kDays[d->dayOfWeek() % 7]));
    }
    // All formats from here on need the era, so a date without one stays as the board wrote it.
    const auto era = japaneseEra(*d);
    if (!era) return boardText;
    if (format == u"wareki-dots")
        return QStringLiteral("%1.%2.%3").arg(era->year).arg(d->month()).arg(d->day());
    // 1 April 2024 gives R6.4.1. A first year stays 1 here and in the dotted form; only the two
    // longer forms write 元.
    if (format == u"wareki-short")
        return QStringLiteral("%1%2.%3.%4")
            .arg(era->letter)
            .arg(era->year)
            .arg(d->month())
            .arg(d->day());
    // The first year of an era is not counted but named.
    if (format == u"wareki-kanji") {
        const QString year = era->year == 1 ? QStringLiteral("元") : kanjiNumber(era->year);
        return era->era + year + u'年' + kanjiNumber(d->month()) + u'月' + kanjiNumber(d->day()) +
               u'日';
    }
    // 1 May 2019 gives 令和元年5月1日.
    const QString year = era->year == 1 ? QStringLiteral("元") : QString::number(era->year);
    return QStringLiteral("%1%2年%3月%4日").arg(era->era, year).arg(d->month()).arg(d->day());
}

QString time(const QString& boardText, QStringView format) {
    if (format.isEmpty()) return boardText;
    static const QRegularExpression kClock(QStringLiteral("^(\\d{1,2}):(\\d{2})(?::(\\d{2}))?$"));
    const auto m = kClock.match(boardText);
    if (!m.hasMatch()) return boardText;
    const auto two = [](const QString& digits) {
        return QStringLiteral("%1").arg(digits.toInt(), 2, 10, QChar(u'0'));
    };
    // Going through integers drops leading zeros: 09:05 becomes 9時5分.
    if (format == u"hm-kanji")
        return QStringLiteral("%1時%2分").arg(m.captured(1).toInt()).arg(m.captured(2).toInt());
    QString out = two(m.captured(1)) + u':' + two(m.captured(2));
    // When the text has no seconds the capture is empty and converts to 0, so 9:05 becomes
    // 09:05:00.
    if (format == u"hms") out += u':' + two(m.captured(3));
    return out;
}

std::optional<NumberFormat> readNumberFormat(QStringView format) {
    NumberFormat result;
    if (format.isEmpty()) return result;
    bool sawDigits = false;
    // Each part may appear once, in either order: "4,full" and "full,4" mean the same. A repeated
    // or empty part, a 0 or a two-digit width refuses the whole format.
    for (QStringView part : format.split(u',')) {
        if (part == u"full" && !result.fullWidth) {
            result.fullWidth = true;
        } else if (part.size() == 1 && part[0] >= u'1' && part[0] <= u'9' && !sawDigits) {
            result.digits = part[0].unicode() - u'0';
            sawDigits = true;
        } else {
            return std::nullopt;
        }
    }
    return result;
}

QString number(qint64 value, NumberFormat format) {
    // The sign is set aside so that the zeros go behind it: -12 at four digits is -0012. The width
    // is a minimum, so 12345 keeps its five digits.
    QString digits = QString::number(value < 0 ? -value : value);
    if (digits.size() < format.digits) digits.prepend(QString(format.digits - digits.size(), u'0'));
    QString out = value < 0 ? QStringLiteral("-") + digits : digits;
    if (format.fullWidth) {
        // Here out holds nothing but ASCII digits and perhaps a leading minus, so one fixed shift
        // covers every other character.
        for (QChar& ch : out) {
            if (ch == u'-')
                ch = QChar(0xFF0D);  // －
            else
                ch = QChar(ch.unicode() - u'0' + 0xFF10);  // ０…９
        }
    }
    return out;
}

}  // namespace ticketformat
