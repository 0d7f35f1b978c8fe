#pragma once
// One word of a voice's text analysis, as the reading rules see it: where it stands in the
// text that was analysed, what the dictionary calls it, and what the voice will say for it.
#include <QString>

struct AnalysedWord {
    QString surface;                 // as the voice's dictionary saw it (ASCII made full-width)
    QString partOfSpeech;            // 名詞, 助詞, 記号; フィラー for kana no entry holds
    QString group1, group2, group3;  // 固有名詞, 地域, 一般
    QString reading;                 // the dictionary's reading, "*" for none
    QString pronunciation;           // katakana; 、 for a pause; empty for a word not said
    bool known = true;               // an entry of the dictionary, not made up by the analysis
    // The characters of the analysed text the word was made from, [begin, end); a word the
    // analysis adds (the 百 of 三〇〇) takes none.
    qsizetype begin = 0, end = 0;
};
