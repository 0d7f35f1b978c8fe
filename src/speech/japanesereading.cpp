#include "speech/japanesereading.h"

#include "platform/sharedlibrary.h"
#include "speech/kana.h"

#include <QFile>
#include <QFileInfo>

#include <mecab.h>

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

// MeCab's C calls, opened when the first reading is made; null when it cannot be opened.
struct MeCabCalls {
    decltype(&::mecab_new) create = nullptr;
    decltype(&::mecab_sparse_tonode2) parse = nullptr;
    decltype(&::mecab_destroy) destroy = nullptr;
};

const MeCabCalls* mecab() {
    return boundOnce<MeCabCalls>([](MeCabCalls& c) {
        static SharedLibrary lib(FB24_SONAME_MECAB);
        return lib.bind("mecab_new", c.create) && lib.bind("mecab_sparse_tonode2", c.parse) &&
               lib.bind("mecab_destroy", c.destroy);
    });
}

}  // namespace

void JapaneseReading::TaggerDeleter::operator()(mecab_t* tagger) const { mecab()->destroy(tagger); }

QString JapaneseReading::ipadicPath() { return QStringLiteral("/var/lib/mecab/dic/ipadic-utf8"); }

std::unique_ptr<JapaneseReading> JapaneseReading::create(const QString& dictionary) {
    if (!QFileInfo(dictionary + QStringLiteral("/sys.dic")).isFile() || !mecab()) return nullptr;
    // An argument list, so a folder name with blanks stays one argument; no resource file
    // but the dictionary's own, whatever the system's mecabrc says.
    QByteArray program("mecab"), rcFlag("-r"), rcFile("/dev/null"), dicFlag("-d");
    QByteArray dicDir = QFile::encodeName(dictionary);
    std::vector<char*> argv = {program.data(), rcFlag.data(), rcFile.data(), dicFlag.data(),
                               dicDir.data()};
    mecab_t* tagger = mecab()->create(int(argv.size()), argv.data());
    if (!tagger) return nullptr;
    return std::unique_ptr<JapaneseReading>(new JapaneseReading(tagger));
}

JapaneseReading::JapaneseReading(mecab_t* tagger) : m_tagger(tagger) {}

JapaneseReading::~JapaneseReading() = default;

QString JapaneseReading::read(const QString& text) {
    struct Word {
        bool blankBefore;
        QString surface;
        QString pronunciation;
    };
    // Taken out first: the tagger reuses its nodes at the next parse, and spelling parses.
    std::vector<Word> words;
    const QByteArray utf8 = forTheDictionary(text).toUtf8();
    for (const mecab_node_t* node =
             mecab()->parse(m_tagger.get(), utf8.constData(), size_t(utf8.size()));
         node; node = node->next) {
        if (node->stat == MECAB_BOS_NODE || node->stat == MECAB_EOS_NODE) continue;
        const QString surface = QString::fromUtf8(node->surface, int(node->length));
        QString pronunciation =
            QString::fromUtf8(node->feature).split(u',').value(kPronunciationField);
        // A katakana ヘ is a sound, never the particle (ヘバ, カミヘバ), which is written へ.
        if (surface.count(u'ヘ') > pronunciation.count(u'ヘ') &&
            std::all_of(surface.begin(), surface.end(), kana::isKatakana))
            pronunciation = surface;
        // rlength counts the blanks before the word as well.
        words.push_back({node->rlength > node->length, surface,
                         pronunciation == u"*" ? QString() : pronunciation});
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
