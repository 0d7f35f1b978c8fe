#pragma once
// Readings mended on the voice's own words, after its analysis: each rule looks at one word as
// the analysis reports it and at its neighbours, so a name the dictionary holds whole (鶴ヶ島
// ツルガシマ, 歩道橋 ホドーキョー, 入口 イリグチ) is never broken by it.
//   People       方 after お/ご + noun + の, or a noun of doing + の, reads カタ (ご利用の方は
//                ゴリヨーノカタワ); after any other noun it is a way, ホー (駅の方へ)
//   Bridge       橋 read キョー as a word of its own after a kanji noun reads バシ (桜橋)
//   Mouth        口 read コー as a word of its own after a kanji noun reads グチ (中央口)
//   Town         町 read マチ as a word of its own after a place name of two characters or
//                more reads チョウ (港南町 コウナンチョウ), as district names mostly do; a
//                name said マチ (元町, 栄町) is one word of the dictionary and stays
//   UpperLower   上 or 下 read ウエ/シタ/ジョー/ゲ at the start of a name, before a kanji
//                noun, reads カミ/シモ (上白石 カミ…)
//   Ga           ヶ, ケ or ヵ as a word of its own between kana or kanji reads ガ (みどりヶ丘)
//   Letters      ＩＣ after a name reads インターチェンジ; ＪＲ reads ジェイアール
//   Kanji        a kanji the dictionary does not know, which the voice would pass over as a
//                pause: a variant shape is written as its everyday kanji (髙島 → 高島), any
//                other is spelled by its reading (KanjiReadings)
// A change is made by writing the word's reading, in katakana, into the line the voice is
// given in place of the word's characters; the rest of the line stays as it was.
#include "speech/analysedword.h"
#include "speech/readingdictionary.h"

#include <QString>

#include <functional>
#include <vector>

class SpeechSynthesiser;

class WordRules final {
public:
    enum Rule : unsigned {
        People = 1u << 0,
        Bridge = 1u << 1,
        Mouth = 1u << 2,
        UpperLower = 1u << 3,
        Ga = 1u << 4,
        Letters = 1u << 5,
        Kanji = 1u << 6,
        Town = 1u << 7,
    };
    static constexpr unsigned kAll = (1u << 8) - 1;

    struct Change {
        size_t word = 0;  // index in the analysis
        QString text;     // what the voice is given for it
        Rule rule = People;
        bool operator==(const Change&) const = default;
    };

    // The rules' name, for the tools: "People" …
    static QString name(Rule rule);
    // Whether the voice's dictionary holds a written word.
    using KnownWord = std::function<bool(const QString& word)>;

    // What the rules in rules change in words, in the words' order; known tells the kanji of
    // an unknown word the voice knows by themselves (all unknown without it).
    static std::vector<Change> changes(const std::vector<AnalysedWord>& words,
                                       unsigned rules = kAll, const KnownWord& known = {});
    // text, whose analysis words are, with each change's text in place of its word.
    static QString rewritten(const QString& text, const std::vector<AnalysedWord>& words,
                             const std::vector<Change>& changes);
    // The line voice is given for text: text with the rules applied to voice's words. made, when
    // given, gets what they changed in those words.
    static QString forVoice(const QString& text, SpeechSynthesiser& voice, unsigned rules = kAll,
                            std::vector<Change>* made = nullptr);
    // The line voice is given for an announcement line: dictionary's readings and rules, then
    // these on the voice's words. A voice whose words can be seen reads the numbers before
    // 丁目 itself: written out in kana first, they would break its analysis of the name.
    static QString spoken(const QString& text, const ReadingDictionary& dictionary,
                          SpeechSynthesiser& voice, unsigned rules = kAll,
                          std::vector<Change>* made = nullptr);
};
