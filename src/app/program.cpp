#include "app/program.h"

#include "app/boardappearance.h"
#include "app/settingspanelsettings.h"
#include "app/mdlmodel.h"
#include "board/form1.h"
#include "panel/frmctl.h"
#include "settings/frmoption.h"
#include "settings/settingssource.h"

#include <QGuiApplication>
#include <QScreen>

Program::Program()
    : m_board(std::make_unique<Form1>()),
      m_panelSettings(std::make_unique<SettingsPanelSettings>()),
      m_panel(std::make_unique<frmCtl>(*m_board, *m_panelSettings)) {
    m_board->setOperationPanel(m_panel.get());
    m_appearance = std::make_unique<BoardAppearance>(*m_board, *m_panel, *m_panelSettings);
}

Program::~Program() {
    // The dialog goes with the board; nothing may read settings from it afterwards.
    SettingsSource::install(nullptr);
}

void Program::start() {
    Form1& board = *m_board;
    frmCtl& panel = *m_panel;
    mdlModel::InitDegits(board);
    // A window of its own, not of the board: the board is disabled while the dialog is
    // open, and a child window would be disabled with it.
    m_options = std::make_unique<frmOption>(m_records.CustomColors);
    SettingsSource::install(m_options.get());
    m_options->setHost(m_appearance.get());
    m_appearance->setOptions(m_options.get());
    panel.showOptions = [this] { m_options->exec(); };
    panel.load();
    mdlModel::SetModelDefaults(board, *m_options);
    panel.show();
    panel.raise();
    board.move(0, 0);
    const QRect screen = panel.screen()->geometry();
    const QRect frame = panel.frameGeometry();
    panel.move(screen.right() + 1 - frame.width(), screen.bottom() + 1 - frame.height());
    board.applyWindowRegion();
    board.update();
    board.show();
}
