// fare-tool: makes, shows and checks the board's fare data files (see faretoolcommands.h).
#include "faretool/faretoolcommands.h"
#include "guardedmain.h"

#include <QFile>

#include <unistd.h>

namespace {

int run(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    QFile out;
    QFile err;
    // Unbuffered, so complaints and results interleave as they are written.
    out.open(STDOUT_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered);
    err.open(STDERR_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered);
    faretool::Streams io{out, err};
    return faretool::run(arguments, io);
}

}  // namespace

int main(int argc, char* argv[]) {
    return guardedMain("fare-tool", [&] { return run(argc, argv); });
}
