// The stop-name strip: the cost of one cell drawn on the canvas and read back as dots, of
// setting a whole name, and the CPU that one second of scrolling takes on the event loop.
#include "platform/units.h"
#include "widgets/common/propertybag.h"
#include "widgets/stopname/chimeictl_b.h"
#include "widgets/stopname/namelayout.h"

#include <benchmark/benchmark.h>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>

namespace {

// 20 cells.
const QString kLongName = QStringLiteral("市立総合病院前東口バスターミナル乗場北側");

// As the board builds it.
void likeTheBoard(ChimeiCtl_B& strip) {
    PropertyBag bag;
    bag.write(QStringLiteral("ForeColor"), qint32(8438015), qint32(48895));
    bag.write(QStringLiteral("Appearance"), qint16(0), qint16(1));
    strip.readProperties(bag);
}

// One cell of each kind the strip draws differently: a kanji, a kana, the long vowel mark
// (replaced by its vertical form), a bracket (turned on its side) and a half-width pair.
const QString kCells[] = {QStringLiteral("駅"), QStringLiteral("ゴ"), QStringLiteral("ー"),
                          QStringLiteral("（"), QStringLiteral("12")};

void BM_DrawDot16(benchmark::State& state) {
    ChimeiCtl_B strip;
    likeTheBoard(strip);
    strip.SetChimei(kLongName);  // a strip tall enough for any cell place
    const QString cell = kCells[state.range(0)];
    for (auto _ : state) {
        QString text = cell;  // DrawDot16 may replace it with its vertical form
        strip.DrawDot16(namelayout::kCellLeft, 0, text);
        benchmark::DoNotOptimize(strip.strip().constBits());
    }
    state.SetLabel(cell.toStdString());
}
BENCHMARK(BM_DrawDot16)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

void BM_SetChimei(benchmark::State& state) {
    ChimeiCtl_B strip;
    likeTheBoard(strip);
    const QString name = kLongName.left(state.range(0));
    for (auto _ : state) {
        strip.SetChimei(name);
        benchmark::DoNotOptimize(strip.strip().constBits());
    }
    state.SetLabel(QStringLiteral("%1 cells").arg(name.size()).toStdString());
}
BENCHMARK(BM_SetChimei)->Arg(5)->Arg(20)->Unit(benchmark::kMicrosecond);

// A name of the given number of bytes, up to the 65535 a fare file's stop name can hold: the
// time from the name to its whole strip drawn, and the cut into cells alone.
QString nameOfBytes(qsizetype bytes) {
    QString name;
    for (qsizetype k = 0; 2 * (k + 1) <= bytes; ++k) name += kLongName[k % kLongName.size()];
    if (bytes % 2 != 0) name += u'A';
    return name;
}

void BM_SetLongChimei(benchmark::State& state) {
    ChimeiCtl_B strip;
    likeTheBoard(strip);
    const QString name = nameOfBytes(state.range(0));
    for (auto _ : state) {
        strip.SetChimei(name);
        benchmark::DoNotOptimize(strip.strip().constBits());
    }
    state.SetLabel(QStringLiteral("%1 bytes").arg(state.range(0)).toStdString());
}
BENCHMARK(BM_SetLongChimei)->Arg(2000)->Arg(30000)->Arg(65535)->Unit(benchmark::kMillisecond);

void BM_CutCells(benchmark::State& state) {
    const QString name = nameOfBytes(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(namelayout::cutCells(name));
    state.SetLabel(QStringLiteral("%1 bytes").arg(state.range(0)).toStdString());
}
BENCHMARK(BM_CutCells)->Arg(2000)->Arg(30000)->Arg(65535)->Unit(benchmark::kMillisecond);

class PaintCounter final : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

void runEventLoopFor(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// One second of a 20-cell name scrolling in a shown strip, with no pause, at the given Speed.
// Arg 0: the strip shown but still, for the event loop's own cost.
void BM_ScrollOneSecond(benchmark::State& state) {
    ChimeiCtl_B strip;
    likeTheBoard(strip);
    strip.setScrollStartWait(0);
    strip.setSpeed(int16_t(state.range(0)));
    PaintCounter counter;
    strip.installEventFilter(&counter);
    strip.show();
    strip.SetChimei(state.range(0) == 0 ? kLongName.left(5) : kLongName);
    runEventLoopFor(50);  // shown and painted once before measuring
    counter.paints = 0;
    for (auto _ : state) runEventLoopFor(1000);
    state.counters["paints/s"] =
        benchmark::Counter(counter.paints, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ScrollOneSecond)
    ->Arg(0)
    ->Arg(5)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

}  // namespace
