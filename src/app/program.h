#pragma once
// The whole program's windows and their start-up, in the board's order: cells blanked, the
// other windows created, the model defaults applied, the windows placed and shaped, then the
// stored settings read. Quitting is the operation panel's business; it saves the settings
// through the program on its way out. How the board is shown (its zoom, full screen, four
// digits) comes from the view file beside the settings file, read last and written at once
// whenever it changes.
#include "settings/settingsrecords.h"

#include <QString>

#include <memory>

class EndSignals;
class Form1;
class frmCtl;
class frmOption;
class BoardAppearance;
class PanelSettings;
class SettingsFile;
class mdlIniIo;

class Program final {
public:
    // The settings file beside the executable (or in the user's configuration folder where
    // that cannot be written); tests hand in their own.
    Program();
    explicit Program(std::unique_ptr<SettingsFile> settingsFile);
    ~Program();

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
    Form1& board() { return *m_board; }
    frmCtl& panel() { return *m_panel; }
    // Exists from start() on; hidden until the panel shows it.
    frmOption& options() { return *m_options; }
    SettingsRecords& records() { return m_records; }

private:
    // The board's view, written at once whenever it changes; a failure is said once until a
    // later save succeeds.
    void saveView();
    // Names in one box, and on standard error, the font packages the captions need and lack.
    void sayMissingFonts();
    // The display has gone: the quit's work, without a window.
    void endWithoutDisplay();
    friend void endForLostDisplay();

    SettingsRecords m_records;
    std::unique_ptr<SettingsFile> m_settingsFile;
    QString m_viewPath;
    std::unique_ptr<Form1> m_board;
    std::unique_ptr<PanelSettings> m_panelSettings;
    std::unique_ptr<frmCtl> m_panel;
    std::unique_ptr<BoardAppearance> m_appearance;
    std::unique_ptr<frmOption> m_options;
    std::unique_ptr<mdlIniIo> m_iniIo;
    bool m_viewFailureSaid = false;
    bool m_started = false;
    bool m_endAsked = false;  // an end asked for before the start-up was over
    int m_endSignal = 0;      // the signal that ended the program
};
