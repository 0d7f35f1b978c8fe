/*
 * Turns an announcement line into the line the voice is given. spoken applies the reading
 * dictionary and passes the result to forVoice, which has the voice analyse it, lets changes pick
 * the words to mend and rewritten splice the new texts in. A change names its word by index, and a
 * word names its place by offsets into the analysed text, so text, words and changes must belong
 * to one and the same analysis. Nothing is kept between calls.
 */
#include "speech/wordrules.h"

#include "speech/kana.h"
#include "speech/kanjireadings.h"
#include "speech/speechsynthesiser.h"

namespace {

bool isKanaChar(QChar c) {
    // The long vowel mark ー lies outside both ranges, so it is tested by itself.
    return (c >= u'ぁ' && c <= u'ゖ') || (c >= u'ァ' && c <= u'ヺ') || c == u'ー';
}
bool endsWithKanji(const QString& s) { return !s.isEmpty() && kana::isKanji(s.back()); }
bool startsWithKanji(const QString& s) { return !s.isEmpty() && kana::isKanji(s.front()); }
// A numeral does not count as a noun here, so the rules that need a noun beside the word do not
// fire next to a number.
bool isNoun(const AnalysedWord& w) { return w.partOfSpeech == u"名詞" && w.group1 != u"数"; }
bool isPause(const AnalysedWord& w) { return w.partOfSpeech == u"記号"; }

bool startsWithHonorific(const QString& s) {
    return s.startsWith(u'お') || s.startsWith(u'ご') || s.startsWith(u'御');
}

// 方 after の means people when the noun before の is one of doing (利用の方) or is made
// polite by お or ご (お越しの方, ご乗車の方, お子様連れの方): nobody says so of a place.
bool meansPeople(const std::vector<AnalysedWord>& words, size_t no) {
    if (no == 0) return false;
    if (words[no - 1].group1 == u"サ変接続") return true;
    // Walks left from の through a run of nouns. An honorific at the start of a noun or as a prefix
    // word settles it for people; any other prefix or part of speech ends the walk. Where お, 子様
    // and 連れ are separate words, it passes 連れ and 子様 and finds お.
    for (size_t j = no; j-- > 0;) {
        const AnalysedWord& w = words[j];
        if (w.partOfSpeech == u"接頭詞") return startsWithHonorific(w.surface);
        if (w.partOfSpeech != u"名詞") return false;
        if (startsWithHonorific(w.surface)) return true;
    }
    return false;
}

// An unknown word's kanji: a variant shape as its everyday kanji, a kanji the voice knows by
// itself as it is (MeCab joins it to an unknown one beside it), any other by its reading.
QString kanjiSpelled(const QString& surface, const WordRules::KnownWord& known) {
    QString out;
    bool changed = false;
    // Goes by code points, as a rarer kanji takes two UTF-16 units and would be cut in half by a
    // walk over QChar.
    for (char32_t c : surface.toUcs4()) {
        const QString one = QString::fromUcs4(&c, 1);
        // Kana, letters and signs pass through untouched. A character of two units is not tested
        // here and goes on to the lookups.
        if (one.size() == 1 && !kana::isKanji(one[0])) {
            out += one;
            continue;
        }
        // Asked first, so a variant shape is replaced even where the voice would know it.
        if (const char32_t everyday = KanjiReadings::variantOf(c)) {
            out += QString::fromUcs4(&everyday, 1);
            changed = true;
        } else if (known && known(one)) {
            out += one;
        } else if (const QString reading = KanjiReadings::reading(c); !reading.isEmpty()) {
            out += reading;
            changed = true;
        } else {
            // With neither variant nor reading the kanji stays, and by itself does not count as a
            // change.
            out += one;
        }
    }
    // The empty string tells the caller that there is nothing to write.
    return changed ? out : QString();
}

}  // namespace

QString WordRules::name(Rule rule) {
    switch (rule) {
    case People: return QStringLiteral("People");
    case Bridge: return QStringLiteral("Bridge");
    case Mouth: return QStringLiteral("Mouth");
    case UpperLower: return QStringLiteral("UpperLower");
    case Ga: return QStringLiteral("Ga");
    case Letters: return QStringLiteral("Letters");
    case Kanji: return QStringLiteral("Kanji");
    case Town: return QStringLiteral("Town");
    }
    return {};
}

std::vector<WordRules::Change> WordRules::changes(const std::vector<AnalysedWord>& words,
                                                  unsigned rules, const KnownWord& known) {
    std::vector<Change> out;
    const auto change = [&](size_t i, const QString& text, Rule rule) {
        // The rule's switch is looked at only here, after its branch has matched: a word whose
        // rule is off is still taken by that branch and not offered to the later ones. A text
        // equal to the word's present reading is no change.
        if ((rules & rule) && text != words[i].pronunciation) out.push_back({i, text, rule});
    };
    for (size_t i = 0; i < words.size(); ++i) {
        const AnalysedWord& w = words[i];
        const AnalysedWord* before = i > 0 ? &words[i - 1] : nullptr;
        const AnalysedWord* after = i + 1 < words.size() ? &words[i + 1] : nullptr;
        const QString& s = w.surface;
        // The first branch that fits takes the word, so a word is changed at most once and the
        // changes come out in rising order, which rewritten relies on. The readings tested are the
        // analysis's own, so a word already read otherwise is left alone.
        if (s == u"方" && w.pronunciation == u"ホー" && before && before->surface == u"の" &&
            before->partOfSpeech == u"助詞" && meansPeople(words, i - 1)) {
            change(i, QStringLiteral("カタ"), People);
        } else if (s == u"橋" && w.pronunciation == u"キョー" && before && isNoun(*before) &&
                   endsWithKanji(before->surface)) {
            change(i, QStringLiteral("バシ"), Bridge);
        } else if (s == u"口" && w.pronunciation == u"コー" && before && isNoun(*before) &&
                   endsWithKanji(before->surface)) {
            change(i, QStringLiteral("グチ"), Mouth);
        } else if (s == u"町" && w.pronunciation == u"マチ" && w.group1 == u"接尾" && before &&
                   isNoun(*before) && before->pronunciation.size() >= 3) {
            // Counts the characters of the reading before it, not of the written name: コーナン has
            // four and passes, モト has two and does not.
            change(i, QStringLiteral("チョウ"), Town);
        } else if ((s == u"上" || s == u"下") && (!before || isPause(*before)) && after &&
                   isNoun(*after) && startsWithKanji(after->surface) &&
                   (w.pronunciation == u"ウエ" || w.pronunciation == u"シタ" ||
                    w.pronunciation == u"ジョー" || w.pronunciation == u"ゲ")) {
            change(i, s == u"上" ? QStringLiteral("カミ") : QStringLiteral("シモ"), UpperLower);
        } else if ((s == u"ヶ" || s == u"ケ" || s == u"ヵ") && before && after &&
                   !before->surface.isEmpty() && !after->surface.isEmpty() &&
                   (kana::isKanji(before->surface.back()) || isKanaChar(before->surface.back())) &&
                   (kana::isKanji(after->surface.front()) || isKanaChar(after->surface.front())) &&
                   (s != u"ケ" || startsWithKanji(after->surface))) {
            // ケ is also an ordinary kana, so it needs a kanji after it, while ヶ and ヵ may stand
            // before kana too.
            change(i, QStringLiteral("ガ"), Ga);
        } else if (s == u"ＩＣ" && before && isNoun(*before)) {
            change(i, QStringLiteral("インターチェンジ"), Letters);
        } else if (s == u"ＪＲ") {
            change(i, QStringLiteral("ジェイアール"), Letters);
        } else if (!w.known && std::any_of(s.begin(), s.end(), kana::isKanji)) {
            // Comes last, so an unknown word that fits a branch above is not spelled here.
            if (const QString spelled = kanjiSpelled(s, known); !spelled.isEmpty())
                change(i, spelled, Kanji);
        }
    }
    return out;
}

QString WordRules::rewritten(const QString& text, const std::vector<AnalysedWord>& words,
                             const std::vector<Change>& changes) {
    QString out;
    // The end of the last word replaced; the text before it is already in out. For 桜橋 with 橋 at 1
    // to 2, 桜 is copied, バシ added and at becomes 2, which gives 桜バシ.
    qsizetype at = 0;
    for (const Change& c : changes) {
        const AnalysedWord& w = words[c.word];
        // A word that overlaps the last one replaced, runs past the text or has no length is
        // passed over, and its characters stay as they were.
        if (w.begin < at || w.end > text.size() || w.end <= w.begin) continue;
        out += text.mid(at, w.begin - at);
        out += c.text;
        at = w.end;
    }
    out += text.mid(at);
    return out;
}

QString WordRules::forVoice(const QString& text, SpeechSynthesiser& voice, unsigned rules,
                            std::vector<Change>* made) {
    const std::vector<AnalysedWord> words = voice.analyse(text);
    const KnownWord known = [&voice](const QString& word) {
        const std::vector<AnalysedWord> alone = voice.analyse(word);
        // The voice holds a word when, analysed alone, it comes back as one single known word.
        return alone.size() == 1 && alone[0].known;
    };
    std::vector<Change> found = changes(words, rules, known);
    const QString out = found.empty() ? text : rewritten(text, words, found);
    // Moved out only now, as rewritten has to read the changes first.
    if (made) *made = std::move(found);
    return out;
}

QString WordRules::spoken(const QString& text, const ReadingDictionary& dictionary,
                          SpeechSynthesiser& voice, unsigned rules, std::vector<Change>* made) {
    // This analysis only tells whether the voice shows its words at all. forVoice analyses again,
    // since the dictionary may alter the line and with it the offsets.
    const bool seesWords = !text.trimmed().isEmpty() && !voice.analyse(text).empty();
    const QString line = dictionary.apply(text, !seesWords);
    if (line.trimmed().isEmpty()) {
        // Cleared, so that a list used for an earlier line does not keep its changes.
        if (made) made->clear();
        return line;
    }
    return forVoice(line, voice, rules, made);
}
