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
#include <QString>

#include <memory>
#include <mutex>
#include <vector>

class MeCabTagger;

class OpenJTalkFrontEnd final {
public:
    // One word of the analysis, after the processing.
    struct Word {
        QString surface;
        QString partOfSpeech;  // 名詞, 助詞, 記号, フィラー (kana the dictionary does not know)
        QString group1, group2, group3;  // 固有名詞, 地域, 一般
        QString reading;                 // the dictionary's reading, "*" for none
        QString pronunciation;           // katakana, 、 for a pause, without accent marks
        bool known = true;               // found in the dictionary
    };

    // Debian's open-jtalk-mecab-naist-jdic.
    static QString debianDictionary();
    // Null when MeCab or the dictionary cannot be opened.
    static std::unique_ptr<OpenJTalkFrontEnd> create(const QString& dictionary = debianDictionary());
    ~OpenJTalkFrontEnd();

    // The text as the program hands it to MeCab.
    static QString normalised(const QString& text);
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
