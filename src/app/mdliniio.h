#pragma once
// The settings file at the two moments it is touched: LoadIni, the last step of the start-up,
// reads it and hands every setting to the windows that hold it; SaveIni, once the quit is
// confirmed, collects them again and writes the file. The records themselves are the
// program's; this only carries them between the file and the windows.
class Form1;
class SettingsFile;
class frmCtl;
class frmOption;
struct SettingsRecords;

class mdlIniIo final {
public:
    mdlIniIo(SettingsRecords& records, SettingsFile& file, Form1& board, frmCtl& panel,
             frmOption& options)
        : m_records(records), m_file(file), m_board(board), m_panel(panel), m_options(options) {}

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
    SettingsRecords& m_records;
    SettingsFile& m_file;
    Form1& m_board;
    frmCtl& m_panel;
    frmOption& m_options;
    bool m_saves = true;        // false while another copy holds the file
    bool m_keepBackup = false;  // the file could not be read or applied whole
    bool m_sayOnStandardError = false;
};
