#pragma once
// The whole program's windows and their start-up, in the board's order: cells blanked, the
// panel created, the model defaults applied, the windows placed and shaped, then the stored
// settings read into the settings store. The options dialog is built when 設定... is first
// pressed and kept until the quit. Quitting is the operation panel's business; it saves the
// settings through the program on its way out. How the board is shown (its zoom, full screen, four
// digits) comes from the view file beside the settings file, read after the settings file and
// written at once whenever it changes.
#include "panel/panelhost.h"
#include "settings/settingsstore.h"

#include <QString>

#include <functional>
#include <future>
#include <memory>

class EndSignals;
class Form1;
class frmCtl;
class frmOption;
class OptionsHost;
class PanelSettings;
class ProgramOptionsHost;
class SettingsFile;
class mdlIniIo;

class Program final : public PanelHost {
public:
    // The settings file beside the executable (or in the user's configuration folder where
    // that cannot be written); tests hand in their own.
    Program();
    explicit Program(std::unique_ptr<SettingsFile> settingsFile);
    ~Program() override;

    // The board's load, then the board is shown.
    void start();
    // Starts the program and runs it until it ends: by the panel's confirmed quit, or, as that
    // quit without its question, by one of `endSignals` (logout, shutdown, Ctrl+C) or by the
    // session manager's end of the session. Should the display go away (the X server gone),
    // the quit's work is done as the process ends. Returns the exit code: 0, or 128 and the
    // number of the signal that ended it.
    int run(EndSignals& endSignals);
    // The confirmed quit's work without the question: the settings and the view saved, the
    // speech engine released, the program ended. Asked for during the start-up, it is done
    // as soon as the start-up is over, with the settings that were read. Once only.
    void endWithoutQuestion();
    // Whether start() is over: the windows are shown and placed, the settings read.
    bool started() const { return m_started; }
    Form1& board() { return *m_board; }
    frmCtl& panel() { return *m_panel; }
    SettingsStore& store() { return m_store; }
    // What the load and the dialog apply to the windows through.
    OptionsHost& optionsHost();
    // The options dialog, built now if 設定... has not built it yet; hidden until shown.
    frmOption& options();
    bool hasOptions() const { return m_options != nullptr; }
    // PanelHost. 設定...: the dialog with the store's settings, shown modal; tests stand in for
    // the user with a runner of their own, which gets the dialog as shown. The speech engine
    // is made only once both windows have been painted (none before).
    void showOptions() override;
    void saveSettings() override;
    std::unique_ptr<SpeechEngine> createSpeechEngine(QString& whyNone) override;
    void setOptionsRunner(std::function<void(frmOption&)> runner) {
        m_runOptions = std::move(runner);
    }
    // Told the name of each step of start() as it ends; the start-up bench stamps them.
    void setStepObserver(std::function<void(const char*)> observer) {
        m_onStep = std::move(observer);
    }

private:
    // The board's view, written at once whenever it changes; a failure is said once until a
    // later save succeeds.
    void saveView();
    // Names in one box, and on standard error, the font packages the captions need and lack.
    void sayMissingFonts();
    // The display has gone: the quit's work, without a window.
    void endWithoutDisplay();
    friend void endForLostDisplay();

    SettingsStore m_store;
    std::unique_ptr<SettingsFile> m_settingsFile;
    // The settings file's lock, taken on a thread of its own while the windows are made: the
    // disk's sync of the lock file is not waited for on the way to the first paint.
    std::future<void> m_locking;
    QString m_viewPath;
    std::unique_ptr<Form1> m_board;
    std::unique_ptr<PanelSettings> m_panelSettings;
    std::unique_ptr<frmCtl> m_panel;
    std::unique_ptr<ProgramOptionsHost> m_optionsHost;
    std::unique_ptr<frmOption> m_options;
    std::function<void(frmOption&)> m_runOptions;
    int m_windowsPainted = 0;  // of the board and the panel, by their first paint
    std::function<void(const char*)> m_onStep;
    std::unique_ptr<mdlIniIo> m_iniIo;
    bool m_viewFailureSaid = false;
    bool m_started = false;
    bool m_endAsked = false;  // an end asked for before the start-up was over
    int m_endSignal = 0;      // the signal that ended the program
};
