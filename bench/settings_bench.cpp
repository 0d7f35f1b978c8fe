// The settings file's bytes both ways, for a file whose every setting differs from the first
// run's and whose 17 texts are long Japanese paths: what the quit encodes and the start-up
// decodes.
#include "settings/inicodec.h"
#include "support/settingslayout.h"

#include <benchmark/benchmark.h>

namespace {

void BM_EncodeSettings(benchmark::State& state) {
    const SettingsRecords records = sampleRecords();
    for (auto _ : state) {
        QByteArray bytes = inicodec::encode(records);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetLabel(std::to_string(inicodec::encode(records).size()) + " bytes");
}
BENCHMARK(BM_EncodeSettings)->Unit(benchmark::kMicrosecond);

void BM_DecodeSettings(benchmark::State& state) {
    const QByteArray bytes = inicodec::encode(sampleRecords());
    for (auto _ : state) {
        SettingsRecords records = inicodec::decode(bytes);
        benchmark::DoNotOptimize(&records);
    }
    state.SetLabel(std::to_string(bytes.size()) + " bytes");
}
BENCHMARK(BM_DecodeSettings)->Unit(benchmark::kMicrosecond);

}  // namespace
