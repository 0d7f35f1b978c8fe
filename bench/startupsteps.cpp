// FB24's start-up with a stamp at each step, for the step table of docs/performance.md: the
// program as main.cpp starts it, its steps told by Program, and the first paint event of the
// board and of the panel. Each stamp is the milliseconds since the exec that screen-sampler
// made (it hands its clock's reading at the fork in BENCH_EXEC_NS); the stamps go to the file
// BENCH_STEPS names, one "milliseconds step" a line. Started like FB24, in a folder of its
// own; its settings file is named after this executable.
#include "app/program.h"
#include "board/form1.h"
#include "panel/frmctl.h"
#include "platform/fontfaces.h"
#include "platform/qtdialogs.h"
#include "platform/qtjapanese.h"
#include "speech/qtvoicedialogs.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

namespace {

FILE* g_out = nullptr;
double g_execMs = 0;

double nowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

void stamp(const char* step) {
    if (g_out) std::fprintf(g_out, "%.1f %s\n", nowMs() - g_execMs, step);
}

int g_unpainted = 2;  // windows not yet painted

// Stamps a window's first paint event. With BENCH_EXIT_AFTER_PAINT set the program ends once
// both windows have been painted, so an instruction count (valgrind) covers the start alone.
class FirstPaint final : public QObject {
public:
    FirstPaint(QWidget& window, const char* step) : QObject(&window), m_step(step) {
        window.installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            stamp(m_step);
            // The next turn of the event loop: the paint is done and sent to the display.
            QTimer::singleShot(0, [step = m_step] {
                stamp((std::string(step) + ", handed to the display").c_str());
            });
            watched->removeEventFilter(this);
            if (--g_unpainted == 0 && std::getenv("BENCH_EXIT_AFTER_PAINT"))
                QTimer::singleShot(0, [] { std::_Exit(0); });
        }
        return false;
    }

private:
    const char* m_step;
};

}  // namespace

int main(int argc, char* argv[]) {
    if (const char* exec = std::getenv("BENCH_EXEC_NS")) g_execMs = std::atof(exec) / 1e6;
    if (const char* path = std::getenv("BENCH_STEPS")) g_out = std::fopen(path, "w");
    // A line at a time: screen-sampler ends the program with SIGTERM once it has seen it.
    if (g_out) std::setvbuf(g_out, nullptr, _IOLBF, 0);
    stamp("main");
    fontfaces::readConfiguration();
    QApplication app(argc, argv);
    stamp("QApplication");
    qtjapanese::install(app);
    qtjapanese::keepQtStateOut();
    QtDialogs dialogs;
    Dialogs::install(&dialogs);
    QtVoiceDialogs voiceDialogs;
    VoiceDialogs::install(&voiceDialogs);
    stamp("Qt's texts in Japanese");

    Program program;
    stamp("the board and the panel made");
    new FirstPaint(program.board(), "the board's first paint event");
    new FirstPaint(program.panel(), "the panel's first paint event");
    program.setStepObserver(stamp);
    program.start();
    stamp("start() returns");
    if (g_out) std::fflush(g_out);
    const int rc = app.exec();
    if (g_out) std::fclose(g_out);
    VoiceDialogs::install(nullptr);
    Dialogs::install(nullptr);
    return rc;
}
