// From 送り to the first sample of its line: the tape's step, the pre-announcement sound left
// empty, and Open JTalk's speech reaching the mixer, for 20-character lines, with the
// engine's look-ahead (the line was made while the previous one was on) and without it
// (every line synthesised when 送り asks for it). "First sample" is the line's channel
// starting in the mixer; the audio device's own buffer (1024 frames, 23 ms) comes on top.
// The announcement folder holds a yomi.csv of 5,000 entries, six of which match every line,
// so each line goes through the dictionary (and the built-in お降りの方) before it is made.
// Runs on SDL's dummy audio driver unless SDL_AUDIODRIVER says otherwise.
//   build/bench/speech_bench --benchmark_repetitions=5
#include "fare/announcementtape.h"
#include "platform/cp932.h"
#include "platform/sdlmci.h"
#include "speech/mixerspeechengine.h"
#include "speech/openjtalksynthesiser.h"
#include "support/faketapehost.h"
#include "support/withoutlookahead.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <chrono>

namespace {

// 30 different lines of 20 characters: 次は、東一丁目です。お降りの方はお知らせ
QStringList lines() {
    QStringList out;
    for (QChar side : QStringLiteral("東西南北中新"))
        for (QChar number : QStringLiteral("一二三四五"))
            out << QStringLiteral("次は、%1%2丁目です。お降りの方はお知らせ").arg(side).arg(number);
    return out;
}

void runEvents() {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    QThread::usleep(100);
}

void BM_NextToFirstSample(benchmark::State& state) {
    const bool lookAhead = state.range(0) != 0;
    if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER")) qputenv("SDL_AUDIODRIVER", "dummy");
    QTemporaryDir dir;
    SdlMci mci;
    MciDevice::install(&mci);
    auto made = std::make_unique<MixerSpeechEngine>(OpenJTalkSynthesiser::create(),
                                                    dir.filePath(QStringLiteral("FB24.voice")));
    MixerSpeechEngine& engine = *made;
    FakeTapeHost host;
    host.settings.soundPre.clear();
    AnnouncementTape tape(host);
    tape.TtsCreate([&](QString&) -> std::unique_ptr<SpeechEngine> {
        if (lookAhead) return std::move(made);
        return std::make_unique<WithoutLookAhead>(engine);
    });
    const QStringList texts = lines();
    {
        QFile f(dir.filePath(QStringLiteral("1tp.csv")));
        f.open(QIODevice::WriteOnly);
        f.write(cp932::encode(texts.join(QStringLiteral(",0,0\r\n")) + QStringLiteral(",0,0\r\n")));
    }
    {
        QString yomi = QStringLiteral(
            "東,ひがし\r\n西,にし\r\n南,みなみ\r\n北,きた\r\n中,なか\r\n新,しん\r\n");
        for (int i = 0; i < 5000; ++i)
            yomi += QStringLiteral("架空%1停留所,かくうていりゅうじょ\r\n").arg(i);
        QFile f(dir.filePath(QStringLiteral("yomi.csv")));
        f.open(QIODevice::WriteOnly);
        f.write(cp932::encode(yomi));
    }
    const QString folder = dir.path() + QDir::separator();
    tape.TapeLoad(folder, QStringLiteral("1"));

    for (auto _ : state) {
        tape.TapeStop();
        if (tape.TapePosition() == tape.TapeLineCount()) tape.TapeLoad(folder, QStringLiteral("1"));
        // The driver reads the line before pressing: with the look-ahead it has been made.
        const QString next = tape.Text(tape.TapePosition() + 1);
        while (lookAhead && !engine.isSynthesised(next)) runEvents();
        const auto start = std::chrono::steady_clock::now();
        tape.cmdTapeNext_Click();
        while (!mci.isPlaying(engine.channel())) runEvents();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    tape.TtsRelease();
    made.reset();
    MciDevice::install(nullptr);
}
BENCHMARK(BM_NextToFirstSample)
    ->ArgName("look_ahead")
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
