#pragma once
// The whole program's windows and their start-up, in the board's order: cells blanked, the
// other windows created, the model defaults applied, the windows placed and shaped, then the
// stored settings read. Quitting is the operation panel's business.
#include <memory>

class Form1;
class frmCtl;
class PanelSettings;

class Program final {
public:
    Program();
    ~Program();

    // The board's load, then the board is shown.
    void start();
    Form1& board() { return *m_board; }
    frmCtl& panel() { return *m_panel; }

private:
    std::unique_ptr<Form1> m_board;
    std::unique_ptr<PanelSettings> m_panelSettings;
    std::unique_ptr<frmCtl> m_panel;
};
