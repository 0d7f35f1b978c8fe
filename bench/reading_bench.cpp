// The time a reading takes, for the names of the sample routes' announcements: from Open
// JTalk's text analysis alone (what fare-tool readings, speak-to-wav --reading and the voice
// dialog show), and from a run of the program that synthesises the line and writes its trace
// (what they showed before). Each iteration reads one name; the names take turns.
//   build/bench/reading_bench --benchmark_repetitions=5 --benchmark_min_time=2
#include "speech/openjtalkfrontend.h"
#include "speech/openjtalksynthesiser.h"

#include <benchmark/benchmark.h>

namespace {

const QStringList& names() {
    static const QStringList all = {
        QStringLiteral("汐風駅前"),       QStringLiteral("北口商店街"),
        QStringLiteral("第二中学校"),     QStringLiteral("国道十二号"),
        QStringLiteral("山下"),           QStringLiteral("緑ヶ丘五丁目"),
        QStringLiteral("つばめ台小学校"), QStringLiteral("ニュータウン西"),
        QStringLiteral("汐風中央病院"),   QStringLiteral("岬灯台")};
    return all;
}

void BM_ReadingWithoutSynthesis(benchmark::State& state) {
    const std::unique_ptr<OpenJTalkFrontEnd> frontEnd = OpenJTalkFrontEnd::create();
    if (!frontEnd) {
        state.SkipWithError("Open JTalk's dictionary or MeCab is not installed");
        return;
    }
    qsizetype n = 0;
    for (auto _ : state) benchmark::DoNotOptimize(frontEnd->reading(names()[n++ % names().size()]));
}
BENCHMARK(BM_ReadingWithoutSynthesis);

void BM_ReadingSynthesised(benchmark::State& state) {
    const std::unique_ptr<OpenJTalkSynthesiser> voice = OpenJTalkSynthesiser::create();
    if (!voice) {
        state.SkipWithError("Open JTalk is not installed");
        return;
    }
    qsizetype n = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(voice->synthesisedReading(names()[n++ % names().size()]));
}
BENCHMARK(BM_ReadingSynthesised)->Unit(benchmark::kMillisecond);

}  // namespace
