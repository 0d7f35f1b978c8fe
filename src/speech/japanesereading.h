#pragma once
// The reading of a Japanese text in katakana, from MeCab with its IPA dictionary: each word's
// pronunciation field, so the particle は reads ワ and へ reads エ, and long vowels are "ー":
//   read("次は、市役所前です。") == "ツギワ、シヤクショマエデス。"
// A word the dictionary does not know (numbers, some names) keeps its written form, except
// that a run of Latin letters is spelled (JXTG → ジェイエックスティージー); punctuation stays,
// so a voice reading the result still pauses there. Blanks between words become one blank.
// Not for use from two threads at once.
#include <QString>

#include <memory>

class MeCabTagger;

class JapaneseReading final {
public:
    // Debian's mecab-ipadic-utf8.
    static QString ipadicPath();
    // Null when the dictionary cannot be opened.
    static std::unique_ptr<JapaneseReading> create(const QString& dictionary = ipadicPath());
    ~JapaneseReading();

    QString read(const QString& text);

private:
    explicit JapaneseReading(std::unique_ptr<MeCabTagger> tagger);
    std::unique_ptr<MeCabTagger> m_tagger;
};
