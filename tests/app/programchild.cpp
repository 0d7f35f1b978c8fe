// The whole program as FB24's main runs it, signals and all, on a settings file the test
// names and with scripted boxes, for the tests that end it from outside. Once it runs its
// event loop it does what the options say, then writes READY_FILE; when it ends it prints
// the text of every box it showed, one "box:" line each, and exits with the program's code.
// usage: program-child SETTINGS_FILE READY_FILE [OPTION...]
//   --change        turns the speed slider on by one: a change of this run's own
//   --quit-event    then sends the application the quit event a session manager's end sends
//   --close-board   then closes the board as its window manager would, and answers Yes
//   --stop-in-save  stops itself (SIGSTOP) inside the save, the new content written, not renamed
//   --hang-in-save  waits for good inside the save
#include "app/program.h"
#include "board/form1.h"
#include "panel/descendingscrollbar.h"
#include "panel/frmctl.h"
#include "platform/endsignals.h"
#include "settings/settingsfile.h"
#include "support/panelcontrols.h"
#include "support/scripteddialogs.h"

#include <QApplication>
#include <QFile>
#include <QScrollBar>
#include <QTimer>

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <memory>

namespace {

class HeldFile final : public SettingsFile {
public:
    enum class Hold { No, Stop, Hang };
    HeldFile(const QString& path, Hold hold) : SettingsFile(path), m_hold(hold) {}

protected:
    bool writeContent(QIODevice& file, const QByteArray& content) override {
        const bool written = SettingsFile::writeContent(file, content);
        if (m_hold == Hold::Stop) std::raise(SIGSTOP);
        while (m_hold == Hold::Hang) ::pause();
        return written;
    }

private:
    Hold m_hold;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("SDL_AUDIODRIVER", "dummy");
    QApplication app(argc, argv);
    QStringList options;
    for (int i = 3; i < argc; ++i) options << QString::fromLocal8Bit(argv[i]);
    const HeldFile::Hold hold = options.contains("--stop-in-save")   ? HeldFile::Hold::Stop
                                : options.contains("--hang-in-save") ? HeldFile::Hold::Hang
                                                                     : HeldFile::Hold::No;
    ScopedDialogs dialogs;
    EndSignals endSignals;
    int rc = 0;
    {
        Program program(std::make_unique<HeldFile>(QFile::decodeName(argv[1]), hold));
        // The start-up runs the event loop while it waits for the windows to be shown: the
        // options wait for its end.
        QTimer running;
        running.setInterval(10);
        QObject::connect(&running, &QTimer::timeout, &running, [&] {
            if (!program.started()) return;
            running.stop();
            if (options.contains("--change")) {
                DescendingScrollBar& speed = *controls(program.panel()).HScroll1[0];
                speed.setValue(speed.value() + 1);
            }
            QFile ready(QFile::decodeName(argv[2]));
            if (ready.open(QIODevice::WriteOnly)) ready.close();
            if (options.contains("--close-board")) {
                dialogs.dialogs.messageAnswers.push_back(MsgAnswer::Yes);
                program.board().close();
            }
            if (options.contains("--quit-event")) {
                QEvent quit(QEvent::Quit);
                QCoreApplication::sendEvent(qApp, &quit);
            }
        });
        running.start();
        rc = program.run(endSignals);
    }
    for (const MessageRequest& box : dialogs.dialogs.messages)
        std::printf("box: %s\n", box.text.toUtf8().replace("\r\n", "\\r\\n").constData());
    return rc;
}
