/*
 * Decides, for a single position in a line, whether a built-in rule reads the text there, and how
 * many characters it takes. at() tries brackets, then が, then a number before 丁目; for the number
 * it collects the whole numeral, numeralValue() turns it into an integer and counterReading() into
 * katakana. A failure on that path, -1 or an empty reading, ends as nullopt, which leaves the text
 * to others. Nothing is kept between calls.
 */
#include "speech/readingrules.h"

#include "speech/kana.h"

namespace {

const QString kChome = QStringLiteral("丁目");
const QString kKanjiDigits = QStringLiteral("〇一二三四五六七八九");

bool isOpening(QChar c) { return c == u'(' || c == u'（'; }
bool isClosing(QChar c) { return c == u')' || c == u'）'; }

// 0–9 for a half-width, full-width or kanji digit, -1 for anything else.
int digitValue(QChar c) {
    if (c >= u'0' && c <= u'9') return c.unicode() - u'0';
    if (c >= u'０' && c <= u'９') return c.unicode() - u'０';
    // The index in kKanjiDigits is the digit's value, so the order of that string matters; indexOf
    // gives -1 for a character that is not in it.
    return int(kKanjiDigits.indexOf(c));
}

bool isNumeral(QChar c) { return digitValue(c) >= 0 || c == u'十' || c == u'百' || c == u'千'; }

// The value of a numeral: digits written one by one (12, １２, 一二), or kanji with 十 and 百
// (十二, 二百五). -1 where it is not a number read before 丁目.
int numeralValue(const QString& numeral) {
    // True when the numeral is built with units; a plain row of digits takes the branch below.
    const bool positional = numeral.contains(u'十') || numeral.contains(u'百');
    if (numeral.contains(u'千')) return -1;
    if (!positional) {
        int value = 0;
        for (QChar c : numeral) {
            value = value * 10 + digitValue(c);
            // Leaving here also keeps a long row of digits from overflowing value.
            if (value > 999) return -1;
        }
        return value;
    }
    int value = 0;
    int pending = -1;  // a digit waiting for its 十 or 百
    int lastUnit = 1000;
    for (QChar c : numeral) {
        const int unit = c == u'百' ? 100 : c == u'十' ? 10 : 0;
        if (unit == 0) {
            const int digit = digitValue(c);
            // Refuses two digits in a row (二三十) and Arabic digits mixed with units (2十).
            if (pending >= 0 || digit < 0 || (kKanjiDigits.indexOf(c) < 0)) return -1;
            pending = digit;
            continue;
        }
        // Units must fall, so 十百 is refused, as is 〇十. A unit without a digit counts once: 十二
        // gives 10 + 2, 二百五 gives 2 × 100 + 5 = 205.
        if (unit >= lastUnit || pending == 0) return -1;
        value += (pending < 0 ? 1 : pending) * unit;
        pending = -1;
        lastUnit = unit;
    }
    if (pending >= 0) value += pending;
    return value;
}

}  // namespace

QString ReadingRules::counterReading(int number) {
    if (number < 1 || number > 999) return {};
    static const char16_t* const kDigits[10] = {u"",   u"イチ", u"ニ",   u"サン", u"ヨン",
                                                u"ゴ", u"ロク", u"ナナ", u"ハチ", u"キュウ"};
    static const char16_t* const kHundreds[10] = {
        u"",         u"ヒャク",     u"ニヒャク",   u"サンビャク", u"ヨンヒャク",
        u"ゴヒャク", u"ロッピャク", u"ナナヒャク", u"ハッピャク", u"キュウヒャク"};
    // The last digit before the counter, as it joins 丁.
    static const char16_t* const kBeforeCounter[10] = {u"",   u"イッ", u"ニ",   u"サン", u"ヨン",
                                                       u"ゴ", u"ロク", u"ナナ", u"ハッ", u"キュウ"};
    const int hundreds = number / 100, tens = number / 10 % 10, ones = number % 10;
    QString out = QString::fromUtf16(kHundreds[hundreds]);
    // A leading one is not spoken in the tens, and ジュッ is used only when 十 itself meets the
    // counter: 10 gives ジュッ, 12 ジュウニ, 21 ニジュウイッ.
    if (tens > 0) {
        if (tens > 1) out += QString::fromUtf16(kDigits[tens]);
        out += ones == 0 ? QStringLiteral("ジュッ") : QStringLiteral("ジュウ");
    }
    if (ones > 0) out += QString::fromUtf16(kBeforeCounter[ones]);
    return out;
}

std::optional<RuleReading> ReadingRules::at(const QString& text, qsizetype at, bool counters) {
    if (at < 0 || at >= text.size()) return std::nullopt;
    const QChar c = text[at];
    if (isOpening(c)) {
        // Counting depth takes nested brackets as one part, so （a(b)c） goes whole. Half-width and
        // full-width brackets close each other.
        int depth = 0;
        for (qsizetype i = at; i < text.size(); ++i) {
            if (isOpening(text[i])) ++depth;
            if (isClosing(text[i]) && --depth == 0) return RuleReading{i - at + 1, {}};
        }
        return std::nullopt;  // never closed: spoken as written
    }
    if (c == u'が' && at > 0 && at + 1 < text.size() && kana::isKanji(text[at - 1]) &&
        kana::isKanji(text[at + 1]))
        return RuleReading{1, QStringLiteral("ガ")};
    // Only the start of a numeral qualifies. Without the look back, 1234丁目 would be refused at the
    // 1 for exceeding 999, yet 234丁目 accepted at the next position.
    if (counters && isNumeral(c) && (at == 0 || !isNumeral(text[at - 1]))) {
        qsizetype end = at;
        while (end < text.size() && isNumeral(text[end])) ++end;
        if (text.mid(end, kChome.size()) != kChome) return std::nullopt;
        const QString reading = counterReading(numeralValue(text.mid(at, end - at)));
        if (reading.isEmpty()) return std::nullopt;
        // The length covers 丁目 too: 12丁目 takes 4 characters and reads ジュウニチョウメ.
        return RuleReading{end - at + kChome.size(), reading + QStringLiteral("チョウメ")};
    }
    return std::nullopt;
}
