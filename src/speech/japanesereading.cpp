#include "speech/japanesereading.h"

#include "speech/kana.h"
#include "speech/mecabtagger.h"

#include <QFileInfo>

#include <algorithm>
#include <vector>

namespace {

// The IPA dictionary's features: part of speech (four fields), conjugation type and form,
// base form, reading, pronunciation.
constexpr qsizetype kPronunciationField = 8;

bool isWideLatinLetter(QChar c) { return (c >= u'Ａ' && c <= u'Ｚ') || (c >= u'ａ' && c <= u'ｚ'); }

// Half-width katakana and full-width digits as their ordinary forms, Latin letters full-width:
// the dictionary knows the full-width letters (ＪＲ, Ｘ) and not the narrow ones.
QString forTheDictionary(const QString& text) {
    QString wide = text.normalized(QString::NormalizationForm_KC);
    for (QChar& c : wide)
        if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')) c = QChar(c.unicode() + 0xFEE0);
    return wide;
}

}  // namespace

QString JapaneseReading::ipadicPath() { return QStringLiteral("/var/lib/mecab/dic/ipadic-utf8"); }

std::unique_ptr<JapaneseReading> JapaneseReading::create(const QString& dictionary) {
    if (!QFileInfo(dictionary + QStringLiteral("/sys.dic")).isFile()) return nullptr;
    std::unique_ptr<MeCabTagger> tagger = MeCabTagger::create(dictionary);
    if (!tagger) return nullptr;
    return std::unique_ptr<JapaneseReading>(new JapaneseReading(std::move(tagger)));
}

JapaneseReading::JapaneseReading(std::unique_ptr<MeCabTagger> tagger)
    : m_tagger(std::move(tagger)) {}

JapaneseReading::~JapaneseReading() = default;

QString JapaneseReading::read(const QString& text) {
    struct Word {
        bool blankBefore;
        QString surface;
        QString pronunciation;
    };
    // Taken out first: the tagger reuses its nodes at the next parse, and spelling parses.
    std::vector<Word> words;
    for (const MeCabTagger::Word& node : m_tagger->parse(forTheDictionary(text))) {
        QString pronunciation = node.features.value(kPronunciationField);
        // A katakana ヘ is a sound, never the particle (ヘバ, カミヘバ), which is written へ.
        if (node.surface.count(u'ヘ') > pronunciation.count(u'ヘ') &&
            std::all_of(node.surface.begin(), node.surface.end(), kana::isKatakana))
            pronunciation = node.surface;
        words.push_back(
            {node.blankBefore, node.surface, pronunciation == u"*" ? QString() : pronunciation});
    }
    QString reading;
    for (const Word& word : words) {
        if (word.blankBefore && !reading.isEmpty()) reading += u' ';
        if (!word.pronunciation.isEmpty()) {
            reading += word.pronunciation;
        } else if (word.surface.size() > 1 &&
                   std::all_of(word.surface.begin(), word.surface.end(), isWideLatinLetter)) {
            // An unknown run of letters is spelled: left as Latin letters it would switch the
            // voice to English, which then names each following kana "Japanese letter".
            for (QChar letter : word.surface) reading += read(letter);
        } else {
            reading += word.surface;
        }
    }
    return reading;
}
