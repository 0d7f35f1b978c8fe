#include "app/program.h"

#include "app/defaultpanelsettings.h"
#include "app/mdlmodel.h"
#include "board/form1.h"
#include "panel/frmctl.h"

#include <QGuiApplication>
#include <QScreen>

Program::Program()
    : m_board(std::make_unique<Form1>()),
      m_panelSettings(std::make_unique<DefaultPanelSettings>()),
      m_panel(std::make_unique<frmCtl>(*m_board, *m_panelSettings)) {
    m_board->setOperationPanel(m_panel.get());
}

Program::~Program() = default;

void Program::start() {
    Form1& board = *m_board;
    frmCtl& panel = *m_panel;
    mdlModel::InitDegits(board);
    panel.load();
    mdlModel::SetModelDefaults(board);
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
