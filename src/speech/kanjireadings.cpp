#include "speech/kanjireadings.h"

#include "platform/cp932.h"
#include "speech/kana.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <mutex>

namespace {

constexpr qint64 kMaxFileBytes = 4 * 1024 * 1024;

// Shapes of kanji that names keep (and printers lack), each with the everyday kanji read
// the same way.
constexpr std::pair<char32_t, char32_t> kVariants[] = {
    {U'髙', U'高'}, {U'﨑', U'崎'}, {U'嵜', U'崎'}, {U'𠮷', U'吉'}, {U'桒', U'桑'}, {U'濵', U'浜'},
    {U'濱', U'浜'}, {U'邊', U'辺'}, {U'邉', U'辺'}, {U'淸', U'清'}, {U'靏', U'鶴'}, {U'栁', U'柳'},
    {U'德', U'徳'}, {U'舘', U'館'}, {U'冨', U'富'}, {U'槗', U'橋'}, {U'﨔', U'欅'}, {U'彅', U'薙'},
    {U'曻', U'昇'}, {U'瀨', U'瀬'}, {U'碕', U'崎'}, {U'峯', U'峰'}, {U'嶋', U'島'}, {U'嶌', U'島'},
    {U'齋', U'斎'}, {U'齊', U'斉'}, {U'惠', U'恵'}, {U'眞', U'真'}, {U'廣', U'広'}, {U'國', U'国'},
    {U'澤', U'沢'}, {U'櫻', U'桜'}, {U'龍', U'竜'}, {U'藏', U'蔵'}, {U'壽', U'寿'},
};

// EUC-JP's two-byte characters as code page 932 (both are JIS X 0208 by other arithmetic);
// the three-byte ones of JIS X 0212 are left out, as the file has none.
QByteArray eucToCp932(const QByteArray& euc) {
    QByteArray out;
    out.reserve(euc.size());
    for (qsizetype i = 0; i < euc.size(); ++i) {
        const auto c = uchar(euc[i]);
        if (c < 0x80) {
            out += char(c);
        } else if (c == 0x8E && i + 1 < euc.size()) {
            out += euc[++i];  // half-width katakana
        } else if (c >= 0xA1 && c <= 0xFE && i + 1 < euc.size()) {
            const int j1 = c - 0x80, j2 = uchar(euc[++i]) - 0x80;
            const int s1 = ((j1 + 1) >> 1) + (j1 <= 0x5E ? 0x70 : 0xB0);
            const int s2 = j2 + ((j1 & 1) ? (j2 < 0x60 ? 0x1F : 0x20) : 0x7E);
            out += char(s1);
            out += char(s2);
        } else if (c == 0x8F) {
            i += 2;
        }
    }
    return out;
}

// A token of a KANJIDIC line that is a reading: katakana (on), or hiragana with its
// okurigana after a dot and affix dashes (kun); its kana, stem only.
QString readingOf(QString token) {
    token.remove(u'-');
    token = token.section(u'.', 0, 0);
    return kana::isReading(token) ? kana::toKatakana(token) : QString();
}

QHash<char32_t, QString> load(const QString& path) {
    QHash<char32_t, QString> readings;
    if (!QFileInfo(path).isFile()) return readings;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return readings;
    for (const QByteArray& bytes : file.read(kMaxFileBytes).split('\n')) {
        if (bytes.isEmpty() || bytes.startsWith('#')) continue;
        const QStringList tokens = cp932::decode(eucToCp932(bytes)).split(u' ');
        const QList<uint> kanji = tokens.value(0).toUcs4();
        if (kanji.size() != 1) continue;
        for (qsizetype i = 1; i < tokens.size(); ++i) {
            if (tokens[i].startsWith(u'{')) break;
            const QString reading = readingOf(tokens[i]);
            if (reading.isEmpty()) continue;
            readings.insert(kanji[0], reading);
            break;
        }
    }
    return readings;
}

}  // namespace

QString KanjiReadings::debianFile() { return QStringLiteral("/usr/share/edict/kanjidic"); }

char32_t KanjiReadings::variantOf(char32_t kanji) {
    for (const auto& [variant, everyday] : kVariants)
        if (variant == kanji && everyday != kanji) return everyday;
    return 0;
}

QString KanjiReadings::reading(char32_t kanji, const QString& file) {
    static std::mutex mutex;
    static QHash<QString, QHash<char32_t, QString>> loaded;
    std::lock_guard lock(mutex);
    auto found = loaded.constFind(file);
    if (found == loaded.constEnd()) found = loaded.insert(file, load(file));
    return found->value(kanji);
}
