// fare-tool: makes, shows and checks the board's fare data files (see faretoolcommands.h).
#include "common/toolconsole.h"
#include "faretool/faretoolcommands.h"
#include "guardedmain.h"

int main(int argc, char* argv[]) {
    return guardedMain("fare-tool", [&] {
        ToolConsole console(QStringLiteral("fare-tool"));
        return console.finish(faretool::run(ToolConsole::arguments(argc, argv), console.io()));
    });
}
