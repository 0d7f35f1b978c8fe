#include "sound/mdlsound.h"

#include "platform/appidentity.h"
#include "platform/mcidevice.h"
#include "platform/pause.h"
#include "platform/regularfile.h"

#include <QFileInfo>

namespace {

// Windows file names cannot hold a double quote, so a stored path with one names no file;
// here it would also end the quoted name early and let the rest of the path pass for command
// words. Either way it counts as a missing file. So does a file larger than any sound the
// device opens: the channel's sound goes on as for a missing one.
bool soundFileExists(const QString& path) {
    return !path.contains(u'"') && checkFile(path) == FileCheck::Regular &&
           QFileInfo(path).size() <= kMaxSoundFileBytes;
}

QString trimBlanks(QString text) {
    while (text.startsWith(u' ')) text.remove(0, 1);
    while (text.endsWith(u' ')) text.chop(1);
    return text;
}

int send(const QString& command) { return MciDevice::current().sendString(command); }

}  // namespace

QString SoundDeviceTypeText(const QString& path) {
    const QString kind = trimBlanks(path.right(3).toUpper());
    if (kind == u"WAV") return QStringLiteral(" type waveaudio alias ");
    if (kind == u"MP3") return QStringLiteral(" type mpegvideo alias ");
    if (kind == u"MID") return QStringLiteral(" type sequencer alias ");
    return {};
}

void SndPlay(const QString& path, const QString& alias, int16_t sync, int16_t waitMs) {
    if (path.isEmpty() || !soundFileExists(path)) return;
    const QString device = executableBaseName() + alias;
    send(QStringLiteral("close ") + device);
    const QString type = SoundDeviceTypeText(path);
    if (type.isEmpty()) return;
    const QString open =
        QStringLiteral("open \"") + path + u'"' + type + device + QStringLiteral(" wait");
    if (send(open) != 0) return;
    if (sync != 0) {
        send(QStringLiteral("play ") + device + QStringLiteral(" from 0 wait"));
        // A negative count pauses not at all; taken as an unsigned sleep it would never end.
        pauseWithoutInput(waitMs);
    } else {
        send(QStringLiteral("stop ") + device);
        send(QStringLiteral("play ") + device + QStringLiteral(" from 0"));
        pauseWithoutInput(0);
    }
}

void SndCloseAll() {
    const QString base = executableBaseName();
    for (const char* channel : {"S1", "S2", "S3", "S4"})
        send(QStringLiteral("close ") + base + QLatin1String(channel));
}
