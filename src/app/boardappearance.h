#pragma once
// What the options dialog's OK (and the start-up) applies to the board and the panel: label
// visibility, numbering and colour, the colours of every digit cell and of the strip, the
// strip's font, the backlight mode's picture again and the preview's ticket of the stop on show
// (so a plug-in chosen in the dialog shows at OK); and taking on a ticket plug-in. The dialog
// itself knows neither window; the application hands it this.
#include "settings/optionshost.h"

class Form1;
class frmCtl;
class frmOption;
class PanelSettings;

class BoardAppearance final : public OptionsHost {
public:
    BoardAppearance(Form1& board, frmCtl& panel, const PanelSettings& settings)
        : m_board(board), m_panel(panel), m_settings(settings) {}

    // The dialog this host serves, once it exists.
    void setOptions(frmOption* options) { m_options = options; }

    void SetProp() override;
    void ApplyBacklight() override;
    void openFolder(const QString& path) override;
    // Takes on a ticket plug-in: its properties and notes in the dialog, its preview size and
    // companies on the panel. 0 when the path is empty or not a plug-in; nothing changes then.
    int32_t SetPlgin(const QString& strFileName) override;
    void choosePlugin() override;

private:
    Form1& m_board;
    frmCtl& m_panel;
    const PanelSettings& m_settings;
    frmOption* m_options = nullptr;
};
