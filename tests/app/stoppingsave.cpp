// The whole program, stopped in the middle of saving its settings, for the test that kills it
// there. It starts on the settings file given, turns the speed slider on by one so that the
// save has something new to write, and confirms the quit. Inside the save, once the new
// content is written to the temporary file and flushed but before that file is renamed over
// the settings file, it puts a copy of the content at the second path and stops itself
// (SIGSTOP); the test then kills it (SIGKILL).
// usage: stopping-save SETTINGS_FILE COPY_OF_THE_NEW_CONTENT
#include "app/program.h"
#include "panel/descendingscrollbar.h"
#include "panel/frmctl.h"
#include "settings/settingsfile.h"
#include "support/panelcontrols.h"
#include "support/scripteddialogs.h"

#include <QApplication>
#include <QFile>
#include <QFileDevice>
#include <QScrollBar>

#include <csignal>
#include <memory>

namespace {

class StoppingFile final : public SettingsFile {
public:
    StoppingFile(const QString& path, QString copy) : SettingsFile(path), m_copy(std::move(copy)) {}

protected:
    bool writeContent(QIODevice& file, const QByteArray& content) override {
        auto* device = qobject_cast<QFileDevice*>(&file);
        const bool written = SettingsFile::writeContent(file, content) && device && device->flush();
        QFile copy(m_copy);
        if (written && copy.open(QIODevice::WriteOnly) && copy.write(content) == content.size()) {
            copy.close();
            std::raise(SIGSTOP);
        }
        return written;
    }

private:
    QString m_copy;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("SDL_AUDIODRIVER", "dummy");
    QApplication app(argc, argv);
    ScopedDialogs dialogs;
    Program program(
        std::make_unique<StoppingFile>(QFile::decodeName(argv[1]), QFile::decodeName(argv[2])));
    program.start();
    if (!dialogs.dialogs.messages.empty()) return 2;  // the stored settings did not load
    DescendingScrollBar& speed = *controls(program.panel()).HScroll1[0];
    speed.setValue(speed.value() + 1);
    dialogs.dialogs.messageAnswers.push_back(MsgAnswer::Yes);
    program.panel().close();
    // Reached only when the save never came to its stop.
    return 3;
}
