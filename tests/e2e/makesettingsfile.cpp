// Writes a settings file to the path given: the tests' hand-laid sample (every setting
// changed, the board at (30, 45) and the folded-out panel at (300, 200) pixels), or with
// --daily a file as a driver's quit leaves it day to day: the model's defaults, the fare and
// announcement folders, sounds and the barcode ticket plug-in from the samples folder given,
// the preview on but folded in, the speed slider at 10, the board at (0, 0) and the panel at
// (700, 500) pixels.
// usage: make-settings-file PATH
//        make-settings-file --daily SAMPLES_DIR PATH
#include "settings/inicodec.h"
#include "settings/settingsstore.h"
#include "support/settingslayout.h"

#include <QDir>
#include <QFile>

#include <cstdio>

namespace {

QByteArray dailyFile(const QString& samples) {
    const QDir dir(samples);
    SettingsStore store;
    using S = Setting;
    store.write(S::AutoSeirikenNum, int16_t(1));
    store.write(S::SeirikenColorOff, int32_t(0xFFFFFF));
    store.write(S::SeirikenColorOn1, int32_t(0xC0FFC0));
    store.write(S::SeirikenColorOn2, int32_t(0x80C0FF));
    store.write(S::FareDataDir, dir.absolutePath() + u'/');
    store.write(S::BroadcastDataDir, dir.absolutePath() + u'/');
    store.write(S::SoundRouteSet, dir.absoluteFilePath(QStringLiteral("sounds/routeset.wav")));
    store.write(S::SoundReset, dir.absoluteFilePath(QStringLiteral("sounds/pinpon.wav")));
    store.write(S::SoundStep, dir.absoluteFilePath(QStringLiteral("sounds/step.wav")));
    store.write(S::SoundPre, dir.absoluteFilePath(QStringLiteral("sounds/hassha.wav")));
    store.write(S::ChimeiFontMode, int16_t(0));
    store.write(S::UseSeirikenPreview, int16_t(1));
    store.write(S::SeirikenPluginPath,
                dir.absoluteFilePath(QStringLiteral("plugins/seiriken-barcode.4SP")));
    CtrlDataInfo panel;
    panel.ScrollSpeed = 10;
    panel.ScrollInterval = 500;
    panel.CtlLeft = 700 * 15;
    panel.CtlTop = 500 * 15;
    store.setCtrlDataInfo(panel);
    return inicodec::encode(store.records());
}

}  // namespace

int main(int argc, char** argv) {
    const bool daily = argc == 4 && QByteArray(argv[1]) == "--daily";
    if (argc != 2 && !daily) {
        std::fprintf(stderr,
                     "usage: make-settings-file PATH\n"
                     "       make-settings-file --daily SAMPLES_DIR PATH\n");
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[argc - 1]));
    const QByteArray bytes = daily ? dailyFile(QString::fromLocal8Bit(argv[2])) : laySampleFile();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return 1;
    return 0;
}
