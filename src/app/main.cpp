#include "app/commandline.h"
#include "app/guardedrun.h"
#include "app/program.h"
#include "platform/endsignals.h"
#include "platform/fontfaces.h"
#include "platform/qtdialogs.h"
#include "platform/qtjapanese.h"
#include "speech/qtvoicedialogs.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    if (const std::optional<int> exit = commandline::answered(argc, argv)) return *exit;
    fontfaces::readConfiguration();
    // The board and the panel open at fixed places and come back to the places they were
    // left at; Wayland lets no program place its windows, so go through XWayland there.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");

    QApplication app(argc, argv);
    if (const std::optional<int> exit = commandline::refused(app.arguments())) return *exit;
    qtjapanese::install(app);
    qtjapanese::keepQtStateOut();
    QtDialogs dialogs;
    Dialogs::install(&dialogs);
    QtVoiceDialogs voiceDialogs;
    VoiceDialogs::install(&voiceDialogs);

    // Caught until the program is gone, so a second signal still ends it at once.
    EndSignals endSignals;
    const int rc = guardedRun([&] {
        Program program;
        return program.run(endSignals);
    });
    VoiceDialogs::install(nullptr);
    Dialogs::install(nullptr);
    return rc;
}
