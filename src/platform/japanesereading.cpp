#include "platform/japanesereading.h"

#include <QFile>
#include <QFileInfo>

#include <mecab.h>

#include <vector>

namespace {

// The IPA dictionary's features: part of speech (four fields), conjugation type and form,
// base form, reading, pronunciation.
constexpr qsizetype kPronunciationField = 8;

}  // namespace

QString JapaneseReading::ipadicPath() { return QStringLiteral("/var/lib/mecab/dic/ipadic-utf8"); }

std::unique_ptr<JapaneseReading> JapaneseReading::create(const QString& dictionary) {
    if (!QFileInfo(dictionary + QStringLiteral("/sys.dic")).isFile()) return nullptr;
    // An argument list, so a folder name with blanks stays one argument; no resource file
    // but the dictionary's own, whatever the system's mecabrc says.
    QByteArray program("mecab"), rcFlag("-r"), rcFile("/dev/null"), dicFlag("-d");
    QByteArray dicDir = QFile::encodeName(dictionary);
    std::vector<char*> argv = {program.data(), rcFlag.data(), rcFile.data(), dicFlag.data(),
                               dicDir.data()};
    MeCab::Tagger* tagger = MeCab::createTagger(int(argv.size()), argv.data());
    if (!tagger) return nullptr;
    return std::unique_ptr<JapaneseReading>(new JapaneseReading(tagger));
}

JapaneseReading::JapaneseReading(MeCab::Tagger* tagger) : m_tagger(tagger) {}

JapaneseReading::~JapaneseReading() = default;

QString JapaneseReading::read(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    QString reading;
    for (const MeCab::Node* node = m_tagger->parseToNode(utf8.constData(), size_t(utf8.size()));
         node; node = node->next) {
        if (node->stat == MECAB_BOS_NODE || node->stat == MECAB_EOS_NODE) continue;
        // rlength counts the blanks before the word as well.
        if (node->rlength > node->length && !reading.isEmpty()) reading += u' ';
        const QString surface = QString::fromUtf8(node->surface, node->length);
        const QStringList fields = QString::fromUtf8(node->feature).split(u',');
        const QString pronunciation = fields.value(kPronunciationField);
        reading += pronunciation.isEmpty() || pronunciation == u"*" ? surface : pronunciation;
    }
    return reading;
}
