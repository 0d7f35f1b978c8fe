// A ticket of the samples drawn as the panel draws it at every stop, and the warnings the
// options dialog works out when a plug-in is chosen or loaded at start: for the thermal slip,
// and for the largest plug-in the format allows to crowd (600 × 400, eight QR codes in a row,
// 192 texts over the whole ticket, each of which must be drawn alone where it nears a zone).
#include "preview/ticketpainter.h"
#include "preview/ticketplugin.h"
#include "preview/ticketwarnings.h"

#include <benchmark/benchmark.h>
#include <QImage>
#include <QPainter>

namespace {

const TicketFields kFields{QStringLiteral("汐風中央病院"),
                           QStringLiteral("12-20-2026"),
                           QStringLiteral("08:15:30"),
                           21,
                           12,
                           12,
                           0};

TicketPlugin sample(const char* name) {
    return *TicketPlugin::load(QStringLiteral(FB24_SAMPLES_DIR "/plugins/") + QLatin1String(name));
}

TicketPlugin crowded() {
    QByteArray layout = "[";
    for (int i = 0; i < 8; ++i)
        layout += QStringLiteral(R"({"type":"barcode","box":[%1,20,70,70],"symbology":"qr"},)")
                      .arg(i * 75)
                      .toUtf8();
    for (int i = 0; i < 192; ++i)
        layout += QStringLiteral(R"({"type":"text","box":[%1,%2,50,20],"text":"{ticket}番",)"
                                 R"("bold":true},)")
                      .arg(i % 12 * 50)
                      .arg(i / 12 * 24)
                      .toUtf8();
    layout.chop(1);
    layout += "]";
    const QByteArray json =
        R"({"format":"fb24-ticket-plugin","version":1,"preview":{"width":600,"height":400},
            "barcode":{"count":8,"routeMax":999,"routeMode":"serial","stopFrom":1,"stopTo":99},
            "layout":)" +
        layout + "}";
    return *TicketPlugin::parse(json, QString());
}

void drawTicket(benchmark::State& state, const char* name) {
    const TicketPlugin plugin = sample(name);
    QImage image(plugin.previewSize(), QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        TicketPainter(plugin).draw(painter, kFields);
    }
}
BENCHMARK_CAPTURE(drawTicket, barcode, "seiriken-barcode.4SP")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(drawTicket, thermal, "seiriken-thermal.4SP")->Unit(benchmark::kMillisecond);

void BM_WarningsThermal(benchmark::State& state) {
    const TicketPlugin plugin = sample("seiriken-thermal.4SP");
    for (auto _ : state) {
        QStringList warnings = ticketwarnings::all(plugin, ticketwarnings::sampleFields(plugin));
        benchmark::DoNotOptimize(&warnings);
    }
}
BENCHMARK(BM_WarningsThermal)->Unit(benchmark::kMillisecond);

void BM_WarningsCrowded(benchmark::State& state) {
    const TicketPlugin plugin = crowded();
    QStringList warnings;
    for (auto _ : state) {
        warnings = ticketwarnings::all(plugin, ticketwarnings::sampleFields(plugin));
        benchmark::DoNotOptimize(&warnings);
    }
    state.SetLabel(std::to_string(warnings.size()) + " warnings");
}
BENCHMARK(BM_WarningsCrowded)->Unit(benchmark::kMillisecond);

}  // namespace
