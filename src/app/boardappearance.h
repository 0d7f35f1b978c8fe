#pragma once
// What the options dialog's OK (and the start-up) applies to the board and the panel: label
// visibility, numbering and colour, the colours of every digit cell and of the strip, the
// strip's font, and the backlight mode's picture again. The dialog itself knows neither
// window; the application hands it this.
#include "settings/optionshost.h"

class Form1;
class frmCtl;
class PanelSettings;

class BoardAppearance final : public OptionsHost {
public:
    BoardAppearance(Form1& board, frmCtl& panel, const PanelSettings& settings)
        : m_board(board), m_panel(panel), m_settings(settings) {}

    void SetProp() override;
    void ApplyBacklight() override;
    void openFolder(const QString& path) override;

private:
    Form1& m_board;
    frmCtl& m_panel;
    const PanelSettings& m_settings;
};
