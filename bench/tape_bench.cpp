// A route's announcement file of 300 lines, as the route setting loads it: code page 932
// bytes with CR LF line ends, quoted texts (some with commas inside) and both flags.
#include "platform/cp932.h"
#include "sound/broadcastfile.h"

#include <benchmark/benchmark.h>

namespace {

QByteArray announcementFile(int lines) {
    QString text;
    for (int i = 1; i <= lines; ++i) {
        if (i % 3 == 0)
            text += QStringLiteral(
                        "\"次は、市立総合病院前%1番乗場です。お降りの方は、ブザーでお知らせ"
                        "ください。\",1,1\r\n")
                        .arg(i);
        else if (i % 3 == 1)
            text += QStringLiteral(
                "\"走行中は危険ですので、バスが止まってから席をお立ちください。\",0,2"
                "\r\n");
        else
            text += QStringLiteral("発車します%1,0,3\r\n").arg(i);
    }
    return cp932::encode(text);
}

void BM_ParseAnnouncementFile300Lines(benchmark::State& state) {
    const QByteArray bytes = announcementFile(300);
    size_t entries = 0;
    for (auto _ : state) {
        const std::vector<BroadcastEntry> parsed = parseBroadcastFile(bytes);
        entries = parsed.size();
        benchmark::DoNotOptimize(parsed.data());
    }
    if (entries != 300) state.SkipWithError("not 300 entries");
    state.SetLabel(std::to_string(bytes.size()) + " bytes");
}
BENCHMARK(BM_ParseAnnouncementFile300Lines)->Unit(benchmark::kMicrosecond);

}  // namespace
