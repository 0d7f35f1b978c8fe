/*
 * Goes through the voice's words for one line, and the changes the word rules made in it, and
 * collects the spots whose reading deserves a check. In find() a word gets at most one doubt from
 * the chain of tests; a run of digits beginning at that word is then judged separately. The second
 * dictionary is optional and is asked only about known proper nouns that contain a kanji. Spelled
 * kanji come first in the result, the other doubts follow in word order.
 */
#include "speech/readingdoubts.h"

#include "speech/kana.h"

#include <algorithm>

namespace {

// True for an empty string as well, so a word without a surface is not reported as a pause.
bool isPunctuation(const QString& s) {
    static const QString marks =
        QStringLiteral("、。，．！？・「」『』（）［］【】〈〉《》”“’‘：；　…―−‐ー～〜");
    return std::all_of(s.begin(), s.end(), [](QChar c) { return marks.contains(c); });
}

// Full-width letters only; a half-width A fails the test.
bool isLatin(QChar c) { return (c >= u'Ａ' && c <= u'Ｚ') || (c >= u'ａ' && c <= u'ｚ'); }

bool isPlaceWord(const QString& s) {
    static const QString places = QStringLiteral("十百千万億兆京垓");
    return s.size() == 1 && places.contains(s[0]);
}

}  // namespace

QString ReadingDoubts::reason(Kind kind) {
    switch (kind) {
    case Kind::Pause: return QStringLiteral("a pause where the text has none");
    case Kind::SilentKanji: return QStringLiteral("a kanji spoken as nothing");
    case Kind::SpelledKanji:
        return QStringLiteral("a kanji the dictionary lacks, spelled by its reading");
    case Kind::Disagreement: return QStringLiteral("the other dictionary reads it otherwise");
    case Kind::Letters: return QStringLiteral("Latin letters spelled out");
    case Kind::Digits: return QStringLiteral("a number read as digits");
    }
    return {};
}

std::vector<ReadingDoubts::Doubt> ReadingDoubts::find(const std::vector<AnalysedWord>& words,
                                                      const std::vector<WordRules::Change>& changes,
                                                      const SecondReading& second) {
    std::vector<Doubt> out;
    // The changed text goes in as said, with word left empty; the loop at the end copies it
    // across.
    for (const WordRules::Change& c : changes)
        if (c.rule == WordRules::Kanji) out.push_back({Kind::SpelledKanji, QString(), c.text});
    for (size_t i = 0; i < words.size(); ++i) {
        const AnalysedWord& w = words[i];
        const bool hasKanji = std::any_of(w.surface.begin(), w.surface.end(), kana::isKanji);
        // Tested first, so an unknown kanji word pronounced 、 is reported as SilentKanji and not
        // as Pause.
        if (!w.known && hasKanji) {
            out.push_back({Kind::SilentKanji, w.surface, w.pronunciation});
        } else if (w.pronunciation == u"、" && !isPunctuation(w.surface)) {
            out.push_back({Kind::Pause, w.surface, w.pronunciation});
        } else if (!w.known && w.surface.size() > 1 &&
                   std::all_of(w.surface.begin(), w.surface.end(), isLatin)) {
            out.push_back({Kind::Letters, w.surface, w.pronunciation});
        } else if (second && w.known && w.group1 == u"固有名詞" && hasKanji) {
            const QString other = second(w.surface);
            // The sound keys are compared, not the spellings; an answer that is not a kana reading
            // raises no doubt.
            if (kana::isReading(other) && kana::soundKey(other) != kana::soundKey(w.pronunciation))
                out.push_back({Kind::Disagreement, w.surface, w.pronunciation + u'/' + other});
        }
        // A run of digits with no place word among them.
        if (w.group1 == u"数" && (i == 0 || words[i - 1].group1 != u"数")) {
            // Entered only at the first word of a run, so a run is judged once although i still
            // visits its other words. ０, １, ２, ０ as four words give one doubt for ０１２０; 二, 十 has a
            // place word and gives none, nor does a lone digit.
            size_t end = i;
            bool places = false;
            QString run, said;
            while (end < words.size() && words[end].group1 == u"数") {
                places = places || isPlaceWord(words[end].surface);
                run += words[end].surface;
                said += words[end].pronunciation;
                ++end;
            }
            if (end - i >= 2 && !places) out.push_back({Kind::Digits, run, said});
        }
    }
    // The spelled kanji are named by what the line says now.
    for (Doubt& d : out)
        if (d.kind == Kind::SpelledKanji && d.word.isEmpty()) d.word = d.said;
    return out;
}
