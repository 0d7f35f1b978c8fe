// Writes the board's built-in face at 1× (517 × 240), drawn by the board's own face code, so
// the committed picture is exactly what the board draws for itself at bigger sizes.
//   make-board-face OUT.png   (tools/make-board-face.sh turns it into the committed GIF)
#include "../guardedmain.h"
#include "board/boardface.h"

#include <QGuiApplication>
#include <QImage>

#include <cstdio>

namespace {

int run(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-board-face OUT.png\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QImage face = boardface::render(1.0);
    face.setDevicePixelRatio(1.0);
    if (!face.save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "make-board-face: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    return guardedMain("make-board-face", [&] { return run(argc, argv); });
}
