#pragma once
// The places in a line where the reading a voice gives may be wrong, found in the voice's own
// words, each with its word and its kind:
//   Pause        a pause 、 where the text has none (ヶ, ※, a sign the voice cannot say)
//   SilentKanji  a kanji the dictionary does not know, spoken as nothing
//   SpelledKanji a kanji the dictionary does not know, spelled by its own reading
//   Disagreement a name MeCab's IPA dictionary reads otherwise than the voice
//   Letters      Latin letters the voice spells out (ＪＸＴＧ ジェーエックスティージー)
//   Digits       a number read digit by digit (0120 ゼロイチニーゼロ)
// Each is mended with a yomi.csv line for the written form (docs/readings.md).
#include "speech/analysedword.h"
#include "speech/wordrules.h"

#include <QString>

#include <functional>
#include <vector>

class ReadingDoubts final {
public:
    enum class Kind { Pause, SilentKanji, SpelledKanji, Disagreement, Letters, Digits };
    struct Doubt {
        Kind kind;
        QString word;
        QString said;  // what the voice says for it
        bool operator==(const Doubt&) const = default;
    };
    // The reading of a written word by a second dictionary, empty where it has none.
    using SecondReading = std::function<QString(const QString& word)>;

    // The reason, for the tools: "a pause where the text has none" …
    static QString reason(Kind kind);
    // The doubts in words, the voice's analysis of the line it is given, after the rules made
    // changes in it.
    static std::vector<Doubt> find(const std::vector<AnalysedWord>& words,
                                   const std::vector<WordRules::Change>& changes,
                                   const SecondReading& second = {});
};
