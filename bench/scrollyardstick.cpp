// The yardstick for the scroll's CPU: the least that Qt and the display need to move a stop
// name on the screen at a pace. A window of the board's size (at a zoom, or full screen) with
// one child in the stop-name strip's place, which shows a strip of dots drawn once at start
// and moves it upwards at the pace given, woken every 16 ms as the board's strip is, in steps
// of one of the board's own pixels as the board's strip moves (four window pixels at 400 %),
// repainting only its own window and only when the strip has moved. bench/scroll_cpu.sh runs it in
// the same run as FB24, at the same pace and size, and reports FB24's CPU as a ratio to it.
// usage: scroll-yardstick PIXELS_PER_SECOND [SCALE_PERCENT] [--fullscreen]
#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// The board's layout in its own pixels: 518 × 240, the strip's window at 34, 23, 35 × 192.
constexpr QSize kBoard(518, 240);
constexpr QRect kStripWindow(34, 23, 35, 192);

// A strip like a long stop name's: 20 cells of 16 × 16 dots, 2 pixels a dot.
QImage drawnStrip(double scale) {
    QImage dots(16, 16 * 20, QImage::Format_RGB32);
    dots.fill(Qt::black);
    for (int y = 0; y < dots.height(); ++y)
        for (int x = 0; x < 16; ++x)
            if ((x * 7 + y * 3) % 5 < 2 && y % 16 != 15 && x != 15)
                dots.setPixel(x, y, qRgb(255, 192, 128));
    const QSize size(int(std::lround(kStripWindow.width() * scale)),
                     int(std::lround(dots.height() * 2 * scale)));
    return dots.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

class Strip final : public QWidget {
public:
    Strip(QWidget* parent, double pixelsPerSecond, double scale)
        : QWidget(parent), m_image(drawnStrip(scale)), m_pace(pixelsPerSecond), m_scale(scale) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(16);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { step(); });
        m_clock.start();
        m_timer.start();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::black);
        painter.drawImage(QPoint(0, height() - m_shown), m_image);
    }

private:
    void step() {
        const int boardPixels = int(m_clock.nsecsElapsed() * 1e-9 * m_pace);
        const int shown = int(std::lround(boardPixels * m_scale)) % (m_image.height() + height());
        if (shown == m_shown) return;
        m_shown = shown;
        update();
    }

    QImage m_image;
    double m_pace;  // board pixels a second
    double m_scale;
    QTimer m_timer;
    QElapsedTimer m_clock;
    int m_shown = 0;  // how far the strip has come up into the window
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc < 2) return 2;
    const double pace = std::atof(argv[1]);
    double scale = argc >= 3 && argv[2][0] != '-' ? std::atof(argv[2]) / 100 : 1.0;
    const bool fullScreen = std::strcmp(argv[argc - 1], "--fullscreen") == 0;
    QWidget board;
    QPalette palette = board.palette();
    palette.setColor(QPalette::Window, Qt::black);
    board.setPalette(palette);
    board.setAutoFillBackground(true);
    QPoint offset;
    if (fullScreen) {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        scale = std::min(screen.width() / double(kBoard.width()),
                         screen.height() / double(kBoard.height()));
        offset = {int((screen.width() - std::lround(kBoard.width() * scale)) / 2),
                  int((screen.height() - std::lround(kBoard.height() * scale)) / 2)};
        board.setGeometry(screen);
    } else {
        board.setFixedSize(int(std::lround(kBoard.width() * scale)),
                           int(std::lround(kBoard.height() * scale)));
        board.move(0, 0);
    }
    auto* strip = new Strip(&board, pace, scale);
    const auto at = [scale](int v) { return int(std::lround(v * scale)); };
    strip->setGeometry(offset.x() + at(kStripWindow.left()), offset.y() + at(kStripWindow.top()),
                       at(kStripWindow.right() + 1) - at(kStripWindow.left()),
                       at(kStripWindow.bottom() + 1) - at(kStripWindow.top()));
    if (fullScreen)
        board.showFullScreen();
    else
        board.show();
    return app.exec();
}
