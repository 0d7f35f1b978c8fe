#pragma once
// The settings file at the two moments it is touched: LoadIni, the last step of the start-up,
// reads it into the settings store and hands the panel and the board their parts; SaveIni,
// once the quit is confirmed, collects the panel's and the board's parts into the store again
// and writes the file from it. What the load applies to the windows goes through the options
// host (ApplyBacklight after the panel settings, SetPlgin last of the options, SetProp at
// the end).
class Form1;
class OptionsHost;
class SettingsFile;
class SettingsStore;
class frmCtl;

class mdlIniIo final {
public:
    mdlIniIo(SettingsStore& store, SettingsFile& file, Form1& board, frmCtl& panel,
             OptionsHost& host)
        : m_store(store), m_file(file), m_board(board), m_panel(panel), m_host(host) {}

    // Another copy of the program running on the same file is told first: this copy then
    // reads the file but never writes it. A missing file (or a bad file name, here or in any
    // later step) ends loading silently.
    // Any other failure, while reading or applying, shows the load error and skips the steps
    // after it; what was applied before stays. The file as it stood is then copied beside it
    // (FB24.in4.bak) before the next save replaces it, and the load error says so.
    void LoadIni();
    // A failure shows the save error; the old file then stays as it was. Nothing is written
    // while another copy holds the file.
    void SaveIni();
    // False once LoadIni found another copy on the same file: this copy writes nothing of its
    // own beside it either.
    bool saves() const { return m_saves; }
    // From now on the save's failure goes to standard error, not into a box: when the session
    // ends, nobody may be there to answer one.
    void sayFailuresOnStandardError() { m_sayOnStandardError = true; }

private:
    SettingsStore& m_store;
    SettingsFile& m_file;
    Form1& m_board;
    frmCtl& m_panel;
    OptionsHost& m_host;
    bool m_saves = true;        // false while another copy holds the file
    bool m_keepBackup = false;  // the file could not be read or applied whole
    bool m_sayOnStandardError = false;
};
