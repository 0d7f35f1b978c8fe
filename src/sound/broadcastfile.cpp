/*
 * Turns announcement file bytes into entries and entries back into bytes. Reading decodes the
 * whole text first, brings its line ends to one form, cuts it into lines and takes each line's
 * items by position. Writing doubles the quotes that the splitter halves.
 */
#include "sound/broadcastfile.h"

#include "platform/cp932.h"

#include <QStringList>

namespace {

// Splits one line into its items, honouring double quotes around an item.
QStringList splitItems(const QString& line) {
    QStringList items;
    QString item;
    bool quoted = false;
    // Stays set from the opening quote to the next comma, so a quoted item keeps its blanks: `"
    // a""b "x,5` gives ` a"b ` and `5`.
    bool wasQuoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            if (c == u'"') {
                if (i + 1 < line.size() && line[i + 1] == u'"') {
                    item += u'"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                item += c;
            }
        } else if (c == u'"' && item.trimmed().isEmpty() && !wasQuoted) {
            // Blanks before the opening quote are thrown away. A quote after other text opens
            // nothing and is kept as a character.
            item.clear();
            quoted = wasQuoted = true;
        } else if (c == u',') {
            items << (wasQuoted ? item : item.trimmed());
            item.clear();
            wasQuoted = false;
        } else if (!wasQuoted) {
            item += c;  // text after a closing quote is dropped
        }
    }
    // No comma follows the last item, so it is added here; an empty line thus gives one empty
    // item. A quote never closed takes in the rest of the line, commas included.
    items << (wasQuoted ? item : item.trimmed());
    return items;
}

// A number outside 16 bits reads as 0 instead of wrapping: 40000 gives 0, not -25536.
int16_t flag(const QStringList& items, qsizetype index) {
    if (index >= items.size()) return 0;
    bool ok = false;
    const int value = items[index].trimmed().toInt(&ok);
    return ok && value >= INT16_MIN && value <= INT16_MAX ? int16_t(value) : 0;
}

}  // namespace

BroadcastEntry parseBroadcastLine(const QString& line) {
    const QStringList items = splitItems(line);
    return {items.value(0), flag(items, 1), flag(items, 2)};
}

std::vector<BroadcastEntry> parseBroadcastFile(const QByteArray& bytes) {
    QString text = cp932::decode(bytes);
    // Pairs go first; replacing single CRs before them would make two line ends of each CR LF and
    // put a blank entry after every line.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    QStringList lines = text.split(u'\n');
    // Only one empty piece goes, so "a\n\n" still gives two entries, while an empty file gives
    // none.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    std::vector<BroadcastEntry> entries;
    entries.reserve(size_t(lines.size()));
    for (const QString& line : lines) entries.push_back(parseBroadcastLine(line));
    return entries;
}

QByteArray encodeBroadcastFile(const std::vector<BroadcastEntry>& entries) {
    QString text;
    for (const BroadcastEntry& e : entries) {
        QString quoted = e.Text;
        quoted.replace(u'"', QStringLiteral("\"\"")).replace(u'\r', u' ').replace(u'\n', u' ');
        text += QStringLiteral("\"%1\",%2,%3\r\n").arg(quoted).arg(e.StepFlag).arg(e.PreSoundFlag);
    }
    return cp932::encode(text);
}
