// The yardstick for start-up: a Qt window of the board's size at the board's place, filled
// with the grey that bench/startup.sh waits for, and nothing else. What FB24 takes beyond this
// window's exec → first paint is its own start-up.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(518, 240);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(128, 128, 128));
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    window.move(0, 0);
    window.show();
    return app.exec();
}
