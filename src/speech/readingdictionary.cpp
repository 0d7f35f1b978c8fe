/*
 * Replaces written forms in a text by katakana readings, taken from a built-in table and a user's
 * CSV file. Lines of the file are decoded, split and passed through the same checks as the
 * built-in entries, and those that fail are counted for a message to the user. The file's entries
 * are merged over the built-in ones and so win. Applying the dictionary walks the text once,
 * trying entries first, then the reading rules, then copying the character.
 */
#include "speech/readingdictionary.h"

#include "platform/cp932.h"
#include "speech/kana.h"
#include "speech/readingrules.h"

#include <QFile>
#include <QFileInfo>
#include <QList>

#include <algorithm>

namespace {

// Phrases of announcements that Open JTalk misreads, each checked against it (the speech
// tests): 降り read フリ, 方 read ホー where a person is meant, 口 read コー after 車.
struct BuiltInEntry {
    const char16_t* written;
    const char16_t* reading;
};
constexpr BuiltInEntry kBuiltIn[] = {
    {u"お降りの方", u"おおりのかた"},
    {u"お降りの際", u"おおりのさい"},
    {u"お降りのお客様", u"おおりのおきゃくさま"},
    {u"お乗りの方", u"おのりのかた"},
    {u"降りる方", u"おりるかた"},
    {u"不自由な方", u"ふじゆうなかた"},
    {u"降車口", u"こうしゃぐち"},
    {u"乗車口", u"じょうしゃぐち"},
};

const QByteArray kUtf8Bom("\xEF\xBB\xBF");

// Doubled quotes inside a quoted field stand for one, so "a""b" gives a"b. The size test keeps a
// lone quote from counting as both the opening and the closing one.
QString unquoted(QString field) {
    field = field.trimmed();
    if (field.size() >= 2 && field.startsWith(u'"') && field.endsWith(u'"'))
        field =
            field.mid(1, field.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    return field.trimmed();
}

}  // namespace

const QString ReadingDictionary::kFileName = QStringLiteral("yomi.csv");

// Built once on first use and returned by value, so a caller can merge into its copy.
ReadingDictionary ReadingDictionary::builtIn() {
    static const ReadingDictionary made = [] {
        ReadingDictionary d;
        for (const BuiltInEntry& e : kBuiltIn)
            d.add(QString::fromUtf16(e.written), QString::fromUtf16(e.reading));
        return d;
    }();
    return made;
}

// Returns false and changes nothing when an entry is refused. A later entry for the same written
// form replaces the earlier one. A plain space is allowed in the written form, other white space
// is not.
bool ReadingDictionary::add(const QString& written, const QString& reading) {
    if (written.isEmpty() || written.size() > kMaxWrittenLength ||
        reading.size() > kMaxReadingLength)
        return false;
    if (written.contains(u'\uFFFD') || !kana::isReading(reading)) return false;
    if (std::any_of(written.begin(), written.end(),
                    [](QChar c) { return c.isSpace() && c != u' '; }))
        return false;
    m_entries.insert(written, kana::toKatakana(reading));
    // apply() tries no match longer than this, so it must never be below the length of the longest
    // key.
    m_longest = std::max(m_longest, written.size());
    return true;
}

void ReadingDictionary::merge(const ReadingDictionary& over) {
    for (auto it = over.m_entries.begin(); it != over.m_entries.end(); ++it)
        m_entries.insert(it.key(), it.value());
    m_longest = std::max(m_longest, over.m_longest);
    m_skippedLines += over.m_skippedLines;
    m_cutShort = m_cutShort || over.m_cutShort;
}

// A file that starts with the UTF-8 byte order mark is read as UTF-8, any other as code page 932.
// Blank lines and # lines are passed over uncounted, unless their bytes are invalid. Fields are
// split at each comma, quoted or not, and there must be exactly two.
ReadingDictionary ReadingDictionary::parse(QByteArray bytes) {
    ReadingDictionary d;
    if (bytes.size() > kMaxFileBytes) {
        bytes.truncate(kMaxFileBytes);
        // Up to the last whole line: half a line read would be half an entry.
        const qsizetype end = bytes.lastIndexOf('\n');
        // With no line feed in the part kept there is no whole line, and nothing is read.
        bytes.truncate(end < 0 ? 0 : end + 1);
        d.m_cutShort = true;
    }
    const bool utf8 = bytes.startsWith(kUtf8Bom);
    if (utf8) bytes.remove(0, kUtf8Bom.size());
    // A line feed is never the second byte of a code page 932 character.
    for (QByteArray line : bytes.split('\n')) {
        if (line.endsWith('\r')) line.chop(1);
        QString text;
        bool valid = true;
        if (utf8) {
            text = QString::fromUtf8(line);
            valid = !text.contains(u'\uFFFD');
        } else {
            text = cp932::decode(line);
            valid = cp932::encode(text) == line;  // invalid bytes decode as "?"
        }
        const QString trimmed = text.trimmed();
        if (valid && (trimmed.isEmpty() || trimmed.startsWith(u'#'))) continue;
        const QStringList fields = text.split(u',');
        if (!valid || fields.size() != 2 || !d.add(unquoted(fields[0]), unquoted(fields[1])))
            ++d.m_skippedLines;
    }
    return d;
}

ReadingDictionary ReadingDictionary::load(const QString& path) {
    // Only a plain file: a pipe or a device of that name might never end.
    if (!QFileInfo(path).isFile()) return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    // One byte more than the limit is asked for, so that parse() can tell a file that is too long
    // from one that just fits.
    return parse(file.read(kMaxFileBytes + 1));
}

// The file name is appended directly, so folder must end with its separator. A missing file leaves
// the built-in entries alone in force.
ReadingDictionary ReadingDictionary::forFolder(const QString& folder) {
    ReadingDictionary d = builtIn();
    d.merge(load(folder + kFileName));
    return d;
}

QString ReadingDictionary::reading(const QString& written) const {
    return m_entries.value(written);
}

std::vector<std::pair<QString, QString>> ReadingDictionary::entries() const {
    std::vector<std::pair<QString, QString>> out;
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
        out.emplace_back(it.key(), it.value());
    std::sort(out.begin(), out.end());
    return out;
}

// The longest entry at a position wins. With the built-in entries 降車口です is tried at lengths 5, 4
// and 3, where 降車口 matches and gives コウシャグチ, and the walk goes on at で. What has been put out is
// not searched again.
QString ReadingDictionary::apply(const QString& text, bool counters) const {
    QString out;
    out.reserve(text.size() * 2);
    qsizetype i = 0;
    while (i < text.size()) {
        bool matched = false;
        for (qsizetype length = std::min(m_longest, text.size() - i); length > 0; --length) {
            const auto found = m_entries.constFind(text.mid(i, length));
            if (found == m_entries.constEnd()) continue;
            out += *found;
            i += length;
            matched = true;
            break;
        }
        if (matched) continue;
        // The rules get the whole text and the position, not just the rest. The length they return
        // must be above zero, or the walk would not move on.
        if (const std::optional<RuleReading> rule = ReadingRules::at(text, i, counters)) {
            out += rule->reading;
            i += rule->length;
            continue;
        }
        out += text[i];
        ++i;
    }
    return out;
}

// Empty when there is nothing to report; two messages are put on separate lines.
QString ReadingDictionary::problemText() const {
    QString text;
    if (m_skippedLines > 0)
        text =
            QStringLiteral("%1：読めない %2 行を飛ばしました").arg(kFileName).arg(m_skippedLines);
    if (m_cutShort) {
        if (!text.isEmpty()) text += u'\n';
        text += QStringLiteral("%1：1 MB を超えた部分は読みませんでした").arg(kFileName);
    }
    return text;
}
