#include "speech/openjtalksynthesiser.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {

constexpr int kStartMs = 5000;
// How often a run looks whether it is to be abandoned.
constexpr int kPollMs = 10;
constexpr int kKillWaitMs = 2000;

}  // namespace

OpenJTalkSynthesiser::Paths OpenJTalkSynthesiser::debianPaths() {
    return {QStandardPaths::findExecutable(QStringLiteral("open_jtalk")),
            QStringLiteral("/var/lib/mecab/dic/open-jtalk/naist-jdic"),
            QStringLiteral(
                "/usr/share/hts-voice/nitech-jp-atr503-m001/nitech_jp_atr503_m001.htsvoice")};
}

std::unique_ptr<OpenJTalkSynthesiser> OpenJTalkSynthesiser::create(const Paths& paths) {
    const QFileInfo program(paths.program);
    if (paths.program.isEmpty() || !program.isFile() || !program.isExecutable()) return nullptr;
    if (!QFileInfo(paths.dictionary + QStringLiteral("/sys.dic")).isFile()) return nullptr;
    if (!QFileInfo(paths.voice).isFile()) return nullptr;
    auto synthesiser = std::make_unique<OpenJTalkSynthesiser>(paths);
    if (!synthesiser->m_dir.isValid()) return nullptr;
    return synthesiser;
}

OpenJTalkSynthesiser::OpenJTalkSynthesiser(Paths paths) : m_paths(std::move(paths)) {}

QString OpenJTalkSynthesiser::name() const { return QStringLiteral("OpenJTalk"); }

VoiceAdjustment OpenJTalkSynthesiser::defaultVoice() const {
    return {{50, 200, 100}, {-12, 12, 0}, {-20, 10, 0}};
}

QStringList OpenJTalkSynthesiser::arguments(const VoiceAdjustment& voice,
                                            const QString& wavPath) const {
    return {QStringLiteral("-x"),  m_paths.dictionary,
            QStringLiteral("-m"),  m_paths.voice,
            QStringLiteral("-r"),  QString::number(voice.speed.value / 100.0),
            QStringLiteral("-fm"), QString::number(voice.pitch.value),
            QStringLiteral("-g"),  QString::number(voice.volume.value),
            QStringLiteral("-ow"), wavPath};
}

QByteArray OpenJTalkSynthesiser::synthesise(const QString& text, const VoiceAdjustment& voice,
                                            const std::function<bool()>& abandon) {
    const QString wavPath = m_dir.filePath(QStringLiteral("line.wav"));
    QFile::remove(wavPath);
    QProcess process;
    process.setProgram(m_paths.program);
    process.setArguments(arguments(voice, wavPath));
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start();
    if (!process.waitForStarted(kStartMs)) return {};
    // The program reads its input line by line and keeps only the last line's sound.
    QString line = text;
    line.replace(u'\r', u' ').replace(u'\n', u' ').replace(QChar(0), u' ');
    process.write(line.toUtf8() + '\n');
    process.closeWriteChannel();
    while (process.state() != QProcess::NotRunning && !process.waitForFinished(kPollMs)) {
        if (abandon()) {
            process.kill();
            process.waitForFinished(kKillWaitMs);
            QFile::remove(wavPath);
            return {};
        }
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) return {};
    QFile file(wavPath);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QByteArray wav = file.readAll();
    file.close();
    file.remove();
    if (!wav.startsWith("RIFF") || wav.mid(8, 4) != "WAVE") return {};
    return wav;
}
