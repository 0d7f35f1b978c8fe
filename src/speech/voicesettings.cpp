#include "speech/voicesettings.h"

#include "platform/appidentity.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <algorithm>

namespace {

struct Key {
    const char* name;
    VoiceControl VoiceAdjustment::*control;
};
constexpr Key kKeys[3] = {{"speed", &VoiceAdjustment::speed},
                          {"pitch", &VoiceAdjustment::pitch},
                          {"volume", &VoiceAdjustment::volume}};

}  // namespace

namespace voicesettings {

QString path() { return ownFilePath(QStringLiteral(".voice")); }

VoiceAdjustment load(const QString& file, const QString& group, VoiceAdjustment voice) {
    if (!QFileInfo(file).isFile()) return voice;
    QSettings ini(file, QSettings::IniFormat);
    ini.beginGroup(group);
    for (const Key& key : kKeys) {
        VoiceControl& c = voice.*key.control;
        bool ok = false;
        const int stored = ini.value(QLatin1String(key.name)).toInt(&ok);
        if (ok) c.value = std::clamp(stored, c.minimum, c.maximum);
    }
    return voice;
}

void save(const QString& file, const QString& group, const VoiceAdjustment& voice) {
    QDir().mkpath(QFileInfo(file).path());
    QSettings ini(file, QSettings::IniFormat);
    ini.beginGroup(group);
    for (const Key& key : kKeys) ini.setValue(QLatin1String(key.name), (voice.*key.control).value);
    ini.endGroup();
    ini.sync();
}

}  // namespace voicesettings
