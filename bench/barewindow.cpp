// The yardstick for start-up: a Qt window of the board's size at the board's place, filled
// with the grey that bench/startup.sh waits for, and nothing else. What FB24 takes beyond this
// window's exec → first paint is its own start-up. Like startup-steps it stamps its steps into
// the file BENCH_STEPS names (milliseconds since BENCH_EXEC_NS), and with
// BENCH_EXIT_AFTER_PAINT set it ends right after its first paint, so an instruction count
// (valgrind) covers the start alone.
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

FILE* g_out = nullptr;
double g_execMs = 0;

void stamp(const char* step) {
    if (!g_out) return;
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    std::fprintf(g_out, "%.1f %s\n", double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6 - g_execMs,
                 step);
}

class FirstPaint final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint) return false;
        stamp("the window's first paint event");
        watched->removeEventFilter(this);
        if (std::getenv("BENCH_EXIT_AFTER_PAINT")) QTimer::singleShot(0, [] { std::_Exit(0); });
        return false;
    }
};

}  // namespace

int main(int argc, char* argv[]) {
    if (const char* exec = std::getenv("BENCH_EXEC_NS")) g_execMs = std::atof(exec) / 1e6;
    if (const char* path = std::getenv("BENCH_STEPS")) g_out = std::fopen(path, "w");
    if (g_out) std::setvbuf(g_out, nullptr, _IOLBF, 0);
    stamp("main");
    QApplication app(argc, argv);
    stamp("QApplication");
    QWidget window;
    window.setFixedSize(518, 240);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(128, 128, 128));
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    window.move(0, 0);
    FirstPaint firstPaint;
    window.installEventFilter(&firstPaint);
    window.show();
    stamp("the window's show");
    return app.exec();
}
