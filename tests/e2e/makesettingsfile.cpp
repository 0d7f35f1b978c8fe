// Writes a settings file to the path given: the tests' hand-laid sample (every setting
// changed, the board at (30, 45) and the folded-out panel at (150, 200) pixels), or with
// --daily a file as a driver's quit leaves it day to day: the model's defaults, the fare and
// announcement folders, sounds and the barcode ticket plug-in from the samples folder given,
// the preview on but folded in, the speed slider at 10, the board at (0, 0) and the panel at
// (700, 500) pixels. Options after --daily change it: --fares DIR the fare and announcement
// folder, --speed N the scroll speed, --interval MS the scroll's pause, --panel X,Y the
// panel's place in pixels, --no-plugin no preview and no plug-in.
// usage: make-settings-file PATH
//        make-settings-file --daily SAMPLES_DIR [--fares DIR] [--speed N] [--interval MS]
//                           [--panel X,Y] [--no-plugin] PATH
#include "settings/inicodec.h"
#include "settings/settingsstore.h"
#include "support/settingslayout.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <cstdio>

namespace {

struct Daily {
    QString samples;
    QString fares;
    int speed = 10;
    int interval = 500;
    int panelX = 700, panelY = 500;
    bool plugin = true;
};

QByteArray dailyFile(const Daily& d) {
    const QDir dir(d.samples);
    const QString fares = QDir(d.fares.isEmpty() ? d.samples : d.fares).absolutePath() + u'/';
    SettingsStore store;
    using S = Setting;
    store.write(S::AutoSeirikenNum, int16_t(1));
    store.write(S::SeirikenColorOff, int32_t(0xFFFFFF));
    store.write(S::SeirikenColorOn1, int32_t(0xC0FFC0));
    store.write(S::SeirikenColorOn2, int32_t(0x80C0FF));
    store.write(S::FareDataDir, fares);
    store.write(S::BroadcastDataDir, fares);
    store.write(S::SoundRouteSet, dir.absoluteFilePath(QStringLiteral("sounds/routeset.wav")));
    store.write(S::SoundReset, dir.absoluteFilePath(QStringLiteral("sounds/pinpon.wav")));
    store.write(S::SoundStep, dir.absoluteFilePath(QStringLiteral("sounds/step.wav")));
    store.write(S::SoundPre, dir.absoluteFilePath(QStringLiteral("sounds/hassha.wav")));
    store.write(S::ChimeiFontMode, int16_t(0));
    if (d.plugin) {
        store.write(S::UseSeirikenPreview, int16_t(1));
        store.write(S::SeirikenPluginPath,
                    dir.absoluteFilePath(QStringLiteral("plugins/seiriken-barcode.4SP")));
    }
    CtrlDataInfo panel;
    panel.ScrollSpeed = d.speed;
    panel.ScrollInterval = d.interval;
    panel.CtlLeft = d.panelX * 15;
    panel.CtlTop = d.panelY * 15;
    store.setCtrlDataInfo(panel);
    return inicodec::encode(store.records());
}

int usage() {
    std::fprintf(stderr,
                 "usage: make-settings-file PATH\n"
                 "       make-settings-file --daily SAMPLES_DIR [--fares DIR] [--speed N] "
                 "[--interval MS] [--panel X,Y] [--no-plugin] PATH\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    QStringList args;
    for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    if (args.isEmpty()) return usage();
    const QString path = args.takeLast();
    QByteArray bytes;
    if (args.isEmpty()) {
        bytes = laySampleFile();
    } else {
        if (args.size() < 2 || args.takeFirst() != QStringLiteral("--daily")) return usage();
        Daily d;
        d.samples = args.takeFirst();
        while (!args.isEmpty()) {
            const QString option = args.takeFirst();
            if (option == QStringLiteral("--no-plugin")) {
                d.plugin = false;
                continue;
            }
            if (args.isEmpty()) return usage();
            const QString value = args.takeFirst();
            if (option == QStringLiteral("--fares")) {
                d.fares = value;
            } else if (option == QStringLiteral("--speed")) {
                d.speed = value.toInt();
            } else if (option == QStringLiteral("--interval")) {
                d.interval = value.toInt();
            } else if (option == QStringLiteral("--panel") && value.count(u',') == 1) {
                d.panelX = value.section(u',', 0, 0).toInt();
                d.panelY = value.section(u',', 1, 1).toInt();
            } else {
                return usage();
            }
        }
        bytes = dailyFile(d);
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return 1;
    return 0;
}
