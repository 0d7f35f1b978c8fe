#pragma once
// The reading Open JTalk gives a text, from its text analysis alone, without making a sound:
// MeCab over the program's own NAIST dictionary, then the program's processing of the words
// (kana a word is written in read as written, a symbol read as a pause, numerals read with
// their place words and counters), so it equals what the program's trace says it speaks:
//   reading("次は、市役所前です。") == "ツギワ、シヤクショマエデス、"
//   reading("1,000円札") == "センエンサツ", reading("4人") == "ヨニン"
// The text is first made as the program makes it: ASCII and half-width katakana full-width,
// control characters left out. The program speaks a katakana ヘ that starts a word as the
// particle エ; the synthesiser runs such a line again with 屁 for it, and so does this.
// Running the program costs a whole synthesis a reading (a fifth of a second a name); this
// costs a parse. Safe to use from two threads.
#include "speech/analysedword.h"

#include <QString>

#include <memory>
#include <mutex>
#include <vector>

class MeCabTagger;

class OpenJTalkFrontEnd final {
public:
    using Word = AnalysedWord;

    // Debian's open-jtalk-mecab-naist-jdic.
    static QString debianDictionary();
    // Null when MeCab or the dictionary cannot be opened.
    static std::unique_ptr<OpenJTalkFrontEnd> create(
        const QString& dictionary = debianDictionary());
    ~OpenJTalkFrontEnd();

    // The text as the program hands it to MeCab; origin, when given, gets for each of its
    // characters the index of the character of text it came from, and text's size at the end.
    static QString normalised(const QString& text, std::vector<qsizetype>* origin = nullptr);
    // The words the program speaks for text, before any ヘ is mended.
    std::vector<Word> analyse(const QString& text);
    // The katakana the program speaks for text.
    QString reading(const QString& text);

private:
    explicit OpenJTalkFrontEnd(std::unique_ptr<MeCabTagger> tagger);
    std::vector<Word> analyseLocked(const QString& text);

    std::mutex m_mutex;
    std::unique_ptr<MeCabTagger> m_tagger;
};
