#pragma once
// The options host of the program: what the options dialog's OK and the start-up's load apply
// to the board and the panel, read from the settings store (label visibility, numbering and
// colour, the colours of every digit cell and of the strip, the strip's font, the backlight
// mode's picture again and the preview's ticket of the stop on show, so a plug-in chosen in
// the dialog shows at OK), and taking on a ticket plug-in. The plug-in last described
// is kept, so the dialog shows it when it is built after the load that described it.
#include "options/optionshost.h"

#include <QStringList>

#include <memory>

class Form1;
class frmCtl;
class frmOption;
class PanelSettings;
class SettingsStore;
class TicketPlugin;

class ProgramOptionsHost final : public OptionsHost {
public:
    ProgramOptionsHost(const SettingsStore& store, Form1& board, frmCtl& panel,
                       const PanelSettings& settings)
        : m_store(store), m_board(board), m_panel(panel), m_settings(settings) {}

    // The dialog this host serves, once it is built: it is shown the plug-in last described.
    void setOptions(frmOption* options);

    void SetProp() override;
    void ApplyBacklight() override;
    void openFolder(const QString& path) override;
    // Takes on a ticket plug-in: its properties and notes for the dialog, its preview size and
    // companies on the panel. 0 when the path is empty or not a plug-in; nothing changes then.
    int32_t SetPlgin(const QString& strFileName) override;
    void choosePlugin() override;

private:
    const SettingsStore& m_store;
    Form1& m_board;
    frmCtl& m_panel;
    const PanelSettings& m_settings;
    frmOption* m_options = nullptr;
    void showPluginNotes();

    std::shared_ptr<const TicketPlugin> m_plugin;  // the last taken on, for its notes
    QStringList m_pluginLines;
};
