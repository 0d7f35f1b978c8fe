/*
 * Classifies single characters by their Unicode ranges and brings readings to one form for
 * comparison. Both the reading test and the sound key go through toKatakana first, so the later
 * steps deal with full-width katakana only. The key is built from left to right, each kana judged
 * by the vowel of the one kept before it.
 */
#include "speech/kana.h"

namespace kana {
namespace {

constexpr char16_t kLongVowel = u'ー';

// The vowel a katakana mora ends in, 0 for ン, ッ and marks.
char16_t vowelOf(QChar c) {
    // Small kana stand under their own vowel, so キョ ends in o and キョウ gets the key キョー.
    static const QString a = QStringLiteral("アァカガサザタダナハバパマヤャラワヮ");
    static const QString i = QStringLiteral("イィキギシジチヂニヒビピミリヰ");
    static const QString u = QStringLiteral("ウゥクグスズツヅヌフブプムユュルヴ");
    static const QString e = QStringLiteral("エェケゲセゼテデネヘベペメレヱ");
    static const QString o = QStringLiteral("オォコゴソゾトドノホボポモヨョロヲ");
    if (a.contains(c)) return u'a';
    if (i.contains(c)) return u'i';
    if (u.contains(c)) return u'u';
    if (e.contains(c)) return u'e';
    if (o.contains(c)) return u'o';
    return 0;
}

}  // namespace

// The range stops before ・, and ー lies beyond that, so it is let in by name.
bool isKatakana(QChar c) { return (c >= u'ァ' && c <= u'ヺ') || c == kLongVowel; }

// Tests one UTF-16 unit, so a kanji stored as a surrogate pair (𠮷) is not recognised. 々 and 〆 lie
// outside the three ranges.
bool isKanji(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0x3400 && u <= 0x4DBF) ||
           (u >= 0xF900 && u <= 0xFAFF) || u == u'々' || u == u'〆';
}

QString toKatakana(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        // Katakana lie 0x60 above their hiragana: あ U+3042 becomes ア U+30A2. Only the half-width
        // range is folded, its punctuation included; full-width digits and letters stay.
        if (c >= u'ぁ' && c <= u'ゖ')
            out += QChar(c.unicode() + 0x60);
        else if (c >= u'\uFF61' && c <= u'\uFF9F')
            out += QString(c).normalized(QString::NormalizationForm_KC);
        else
            out += c;
    }
    // A half-width sound mark is a character of its own until it is joined to its kana.
    return out.normalized(QString::NormalizationForm_C);
}

bool isReading(const QString& text) {
    const QString katakana = toKatakana(text);
    // Without this an empty text would pass the loop and count as a reading.
    if (katakana.isEmpty()) return false;
    for (QChar c : katakana)
        if (!isKatakana(c) || c == u'・' || c == u'ヽ' || c == u'ヾ') return false;
    return true;
}

QString soundKey(const QString& text) {
    QString out;
    // The vowel of the last kana kept, 0 at the start and after ン or ッ. Skipped characters leave
    // it alone, so ト、ウ still gives トー.
    char16_t previous = 0;
    for (QChar c : toKatakana(text)) {
        if (!isKatakana(c) || c == u'・') continue;
        const char16_t vowel = vowelOf(c);
        // Full-size vowels only: キイ becomes キー, but キィ stays as it is.
        const bool isVowelKana = QStringLiteral("アイウエオ").contains(c);
        const bool lengthens =
            c == kLongVowel || (isVowelKana && previous &&
                                (vowel == previous || (c == u'ウ' && previous == u'o') ||
                                 (c == u'イ' && previous == u'e')));
        if (lengthens) {
            // Each lengthening kana adds its own mark, so トオオ gives トーー; a ー with no vowel before
            // it drops out.
            if (previous) out += kLongVowel;
            continue;  // the mora keeps its vowel
        }
        out += c;
        previous = vowel;
    }
    return out;
}

}  // namespace kana
