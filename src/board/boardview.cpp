/*
 * Turns the board's last view into text and back. parse gives up at the first thing it does not
 * accept, and load answers that with the defaults, so its caller gets a usable view either way.
 * encode and parse have to change together: a key that one writes and the other does not know
 * makes the whole file count as damaged.
 */
#include "board/boardview.h"

#include "board/boardscale.h"
#include "platform/safewriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <set>

namespace boardview {

namespace {

// Large enough for any real monitor name; a bigger file is not one of ours.
constexpr qint64 kMaxFileSize = 4096;

std::optional<bool> flag(const QString& value) {
    if (value == u"0") return false;
    if (value == u"1") return true;
    return std::nullopt;
}

}  // namespace

std::optional<BoardView> parse(const QByteArray& content) {
    if (content.size() > kMaxFileSize) return std::nullopt;
    const QString text = QString::fromUtf8(content);
    // Bytes that are not valid UTF-8 decode to the replacement character, so finding one means
    // damaged content.
    if (text.contains(QChar::ReplacementCharacter) || text.contains(QChar(0))) return std::nullopt;
    BoardView view;
    std::set<QString> seen;
    QStringList lines = text.split(u'\n');
    // The final line end leaves one empty piece after the split. Only that one is dropped; a blank
    // line elsewhere has no "=" and fails below.
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    for (QString line : lines) {
        if (line.endsWith(u'\r')) line.chop(1);
        const qsizetype eq = line.indexOf(u'=');
        if (eq <= 0) return std::nullopt;
        const QString key = line.left(eq);
        const QString value = line.mid(eq + 1);
        // A line end inside a value is no value of ours: it would not be written back.
        if (value.contains(u'\r')) return std::nullopt;
        if (!seen.insert(key).second) return std::nullopt;
        if (key == u"scale") {
            bool ok = false;
            const int percent = value.toInt(&ok);
            // Comparing with the number written back refuses spellings toInt accepts, such as
            // "+150" or "0150".
            if (!ok || !boardscale::isStep(percent) || value != QString::number(percent))
                return std::nullopt;
            view.scalePercent = percent;
        } else if (key == u"fullscreen" || key == u"fourdigits") {
            const std::optional<bool> on = flag(value);
            if (!on) return std::nullopt;
            (key == u"fullscreen" ? view.fullScreen : view.fourDigits) = *on;
        } else if (key == u"monitor") {
            view.monitor = value;
        } else {
            return std::nullopt;
        }
    }
    // Unknown and repeated keys have already returned, so four keys seen means none is missing. A
    // new key must raise this count.
    if (seen.size() != 4) return std::nullopt;
    return view;
}

QByteArray encode(const BoardView& view) {
    QString monitor = view.monitor;
    monitor.remove(u'\n').remove(u'\r');
    // Joined, not filled in with arg() one at a time: a monitor named "HDMI%1" would take the
    // next value for its "%1".
    return (QStringLiteral("scale=") + QString::number(view.scalePercent) +
            QStringLiteral("\nfullscreen=") + (view.fullScreen ? u'1' : u'0') +
            QStringLiteral("\nmonitor=") + monitor + QStringLiteral("\nfourdigits=") +
            (view.fourDigits ? u'1' : u'0') + u'\n')
        .toUtf8();
}

QString viewPathFor(const QString& settingsPath) {
    if (settingsPath.isEmpty()) return {};
    const QFileInfo info(settingsPath);
    // Only the last suffix goes: "FB24.old.in4" gives "FB24.old.view".
    return QDir(info.path()).filePath(info.completeBaseName() + QStringLiteral(".view"));
}

BoardView load(const QString& path) {
    if (path.isEmpty()) return {};
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) return {};
    // One byte past the limit is read so that parse sees an oversized file as too large, not as a
    // cut-off one that might pass.
    return parse(file.read(kMaxFileSize + 1)).value_or(BoardView{});
}

void save(const QString& path, const BoardView& view, SafeWriter& writer) {
    writer.replace(path, encode(view));
}

}  // namespace boardview
