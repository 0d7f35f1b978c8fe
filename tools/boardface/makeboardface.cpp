// Writes the board's built-in face at 1× (517 × 240), drawn by the board's own face code, so
// the committed picture is exactly what the board draws for itself at bigger sizes.
//   make-board-face OUT.png   (tools/make-board-face.sh turns it into the committed GIF)
#include "../guardedmain.h"
#include "board/boardface.h"
#include "common/toolarguments.h"
#include "common/toolconsole.h"
#include "common/tooloutput.h"

#include <QGuiApplication>
#include <QImage>

namespace {

int run(int argc, char* argv[], ToolStreams& io) {
    QString outPath;
    ToolArguments args(QStringLiteral("make-board-face"),
                       QStringLiteral("draws the board's built-in face at 1x into a PNG"));
    args.positional("OUT.png", "the picture to write, - for standard output", &outPath);
    if (const std::optional<int> exit = args.parse(ToolConsole::arguments(argc, argv), io))
        return *exit;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QImage face = boardface::render(1.0);
    face.setDevicePixelRatio(1.0);
    ToolOutput out(outPath);
    if (!out.isOpen() || !face.save(&out, "PNG") || !out.commit()) {
        io.err.write((out.failure().isEmpty() ? out.name() + QStringLiteral(": cannot write it")
                                              : out.failure())
                         .toUtf8() +
                     '\n');
        return toolexit::kFailure;
    }
    return toolexit::kSuccess;
}

}  // namespace

int main(int argc, char* argv[]) {
    return guardedMain("make-board-face", [&] {
        ToolConsole console(QStringLiteral("make-board-face"));
        return console.finish(run(argc, argv, console.io()));
    });
}
