// The fare operation's own work: reading a 301-row fare file into the table, a route setting
// of that file (the file read, the table filled, the reset display written and the first row
// shown) with the three-second pause left out, and one row put on the board.
#include "fare/faredatafile.h"
#include "fare/fareoperation.h"

#include <benchmark/benchmark.h>
#include <QFile>
#include <QTemporaryDir>

namespace {

// A host that does nothing, so only the fare operation's own work is timed.
class NullHost final : public FareOperationHost, public FareBoard {
public:
    FareSettings settings;
    FareSettings fareSettings() const override { return settings; }
    void showTicket(const TicketRequest*) override {}
    void setSteppingEnabled(bool) override {}
    void loadTape(const QString&, const QString&) override {}
    void showMessage(const QString&) override {}
    void processPendingMessages() override {}
    void pause(int) override {}
    // FareBoard
    void setCellValue(int, const DigitValue& value) override { benchmark::DoNotOptimize(value); }
    void resetCell(int, bool) override {}
    void setStopName(const QString& name) override { benchmark::DoNotOptimize(name); }
    void setScroll(int16_t, int32_t) override {}
    void setClockRunning(bool) override {}
    void blankClock() override {}
    void ApplyBacklight(int, const BacklightSettings&) override {}
    void setBoardTitle(const QString&) override {}
    void setBoardEnabled(bool) override {}
    void DeleteRgn() override {}
    void closeBoard() override {}
};

QString writeRoute(const QTemporaryDir& dir, int rows) {
    std::vector<FareRow> route;
    for (int r = 1; r <= rows; ++r) {
        FareRow row;
        row.StopName = QStringLiteral("市立総合病院前%1").arg(r);
        row.TicketNo = int16_t(r);
        for (int k = 1; k <= FareRow::kDataColumns; ++k) row.Data[size_t(k - 1)] = int16_t(r + k);
        route.push_back(row);
    }
    QFile f(dir.filePath(QStringLiteral("301.hy3")));
    f.open(QIODevice::WriteOnly);
    f.write(encodeFareData(route));
    return dir.path();
}

// Open, count, records, close, and the copy into the table: what the route setting does
// with the file.
void BM_ReadFareFile301Rows(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = writeRoute(dir, 301) + QStringLiteral("/301.hy3");
    FareTable table;
    for (auto _ : state) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return state.SkipWithError("no fare file");
        FareDataReader reader(file);
        const int16_t count = reader.readRowCount();
        std::vector<FareRow> rows = reader.readRecords(count);
        file.close();
        copyIntoTable(rows, table);
    }
    if (table.row(301).TicketNo != 301) state.SkipWithError("table not filled");
}
BENCHMARK(BM_ReadFareFile301Rows)->Unit(benchmark::kMillisecond);

void BM_RouteSetting301Rows(benchmark::State& state) {
    QTemporaryDir dir;
    NullHost host;
    host.settings.fareDataDir = writeRoute(dir, 301);
    PanelState panel;
    FareTable table;
    FareOperation operation(host, host, panel, table);
    for (auto _ : state) operation.RouteSetting(QStringLiteral("301"), QStringLiteral("1"));
    if (panel.RowCount != 301) state.SkipWithError("route not set");
}
BENCHMARK(BM_RouteSetting301Rows)->Unit(benchmark::kMillisecond);

void BM_DispData(benchmark::State& state) {
    QTemporaryDir dir;
    NullHost host;
    host.settings.fareDataDir = writeRoute(dir, 301);
    host.settings.display.stopOrder = {true, 0};
    host.settings.display.dataColumn = {true, 23};
    PanelState panel;
    FareTable table;
    FareOperation operation(host, host, panel, table);
    operation.RouteSetting(QStringLiteral("301"), QStringLiteral("1"));
    for (auto _ : state) operation.DispData(150);
}
BENCHMARK(BM_DispData)->Unit(benchmark::kMicrosecond);

}  // namespace
