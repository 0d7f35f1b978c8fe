#include "faretool/yomifile.h"

#include "platform/cp932.h"
#include "speech/kana.h"
#include "speech/readingdictionary.h"

#include <QList>
#include <QSet>

namespace {

const QByteArray kBom("\xEF\xBB\xBF");
const QByteArray kBlockStart("# fare-tool import-gtfs: begin of the readings of ");
const QByteArray kBlockEnd("# fare-tool import-gtfs: end of the readings of ");

// The line without its line end.
QByteArray bare(QByteArray line) {
    if (line.endsWith('\n')) line.chop(1);
    if (line.endsWith('\r')) line.chop(1);
    return line;
}

}  // namespace

YomiFile::Merged YomiFile::merge(const QByteArray& existing, const QString& feed,
                                 const std::vector<GtfsNameReading>& readings) {
    const bool utf8 = existing.isNull() || existing.startsWith(kBom);
    const auto encode = [&](const QString& text) {
        return utf8 ? text.toUtf8() : cp932::encode(text);
    };
    QByteArray body = existing;
    if (utf8 && body.startsWith(kBom)) body.remove(0, kBom.size());
    const QByteArray eol = body.contains("\r\n") || !body.contains('\n') ? "\r\n" : "\n";

    // The lines with their ends; the last one may have none.
    QList<QByteArray> lines;
    for (qsizetype at = 0; at < body.size();) {
        const qsizetype end = body.indexOf('\n', at);
        const qsizetype next = end < 0 ? body.size() : end + 1;
        lines << body.mid(at, next - at);
        at = next;
    }
    const QByteArray ourStart = bare(encode(QString::fromLatin1(kBlockStart) + feed));
    // This feed's old block goes; so do no lines of anyone else's. The lines in any block of
    // the import's are not the user's.
    QByteArray rest;
    QByteArray users;
    for (qsizetype l = 0; l < lines.size(); ++l) {
        const QByteArray line = bare(lines[l]);
        if (line.startsWith(kBlockStart)) {
            const QByteArray end = kBlockEnd + line.mid(kBlockStart.size());
            qsizetype close = l + 1;
            while (close < lines.size() && bare(lines[close]) != end) ++close;
            if (close < lines.size()) {
                if (line != ourStart)
                    for (qsizetype k = l; k <= close; ++k) rest += lines[k];
                l = close;
                continue;
            }
            // A block whose end line is gone: nothing tells where the import's lines stop,
            // so every line is kept as the user's.
        }
        rest += lines[l];
        users += lines[l];
    }
    QSet<QString> ownForms;
    for (const auto& [written, reading] :
         ReadingDictionary::parse((utf8 ? kBom : QByteArray()) + users).entries())
        ownForms.insert(written);

    Merged merged;
    QList<QByteArray> entries;
    for (const GtfsNameReading& r : readings) {
        const QString name = r.name.trimmed();
        // A middle dot in a reading marks a pause between words, which a dictionary reading
        // (kana only) does without.
        const QString reading = kana::toKatakana(r.reading.trimmed()).remove(u'・').remove(u'･');
        ReadingDictionary probe;
        const bool fits = !name.contains(u',') && !reading.contains(u',') &&
                          !name.startsWith(u'#') && !name.startsWith(u'"') &&
                          cp932::decode(cp932::encode(name)) == name && probe.add(name, reading);
        if (!fits) {
            ++merged.unfit;
            continue;
        }
        if (kana::toKatakana(name) == reading) continue;
        if (ownForms.contains(name)) {
            ++merged.yourOwn;
            continue;
        }
        entries << encode(name + u',' + reading) + eol;
    }

    const QByteArray head =
        encode(QString::fromLatin1(kBlockStart) + feed) + eol +
        encode(QStringLiteral("# (written by the import from the feed's readings; its next "
                              "import replaces these lines down to the end line below; a line "
                              "of your own for a name, outside them, wins over the one here)")) +
        eol;
    const QByteArray tail = encode(QString::fromLatin1(kBlockEnd) + feed) + eol;
    // The program reads the first megabyte of the file; the user's lines come after the block,
    // so the block gives way.
    qsizetype size = (utf8 ? kBom.size() : 0) + head.size() + tail.size() + rest.size();
    qsizetype kept = 0;
    while (kept < entries.size() && size + entries[kept].size() <= ReadingDictionary::kMaxFileBytes)
        size += entries[kept++].size();
    merged.cut = int(entries.size() - kept);
    merged.written = int(kept);
    QByteArray block = head;
    for (qsizetype e = 0; e < kept; ++e) block += entries[e];
    block += tail;
    merged.bytes = (utf8 ? kBom : QByteArray()) + block + rest;
    return merged;
}
