#include "app/program.h"

#include "board/form1.h"
#include "panel/frmctl.h"
#include "settings/frmoption.h"
#include "support/scripteddialogs.h"
#include "widgets/digit/mdegit.h"
#include "widgets/stopname/chimeictl_b.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <gtest/gtest.h>

namespace {

TEST(Program, StartUpPlacesAndDressesTheWindows) {
    ScopedDialogs dialogs;
    Program program;
    program.start();
    Form1& board = program.board();
    frmCtl& panel = program.panel();
    EXPECT_EQ(board.pos(), QPoint(0, 0));
    const QRect screen = panel.screen()->geometry();
    EXPECT_EQ(panel.frameGeometry().bottomRight(), screen.bottomRight());
    EXPECT_TRUE(board.isVisible());
    EXPECT_TRUE(panel.isVisible());
    EXPECT_FALSE(program.options().isVisible());
    // The model's defaults went through the options dialog's apply step.
    EXPECT_EQ(board.lblSeiriNum[1]->text(), QStringLiteral("１"));
    EXPECT_EQ(board.lblSeiriNum[24]->text(), QStringLiteral("２４"));
    EXPECT_TRUE(board.lblSeiriNum[24]->isVisibleTo(&board));
    EXPECT_EQ(board.ChimeiCtl->ForeColor(), 0x0000FFFF);
    EXPECT_EQ(board.Degit[1]->BackColor(), 0x00808080);
    EXPECT_EQ(board.picture(), board.imgRes[0]);
    EXPECT_TRUE(board.windowTitle().startsWith(QStringLiteral("トゥルミナ - 型番:")));
}

TEST(Program, TheOptionsDialogStaysUsableWhileBoardAndPanelAreLocked) {
    ScopedDialogs dialogs;
    Program program;
    program.start();
    bool usable = false;
    bool othersLocked = false;
    program.panel().showOptions = [&] {
        usable = program.options().isEnabled();
        othersLocked = !program.board().isEnabled() && !program.panel().isEnabled();
    };
    program.panel().Command4_Click();
    EXPECT_TRUE(othersLocked);
    EXPECT_TRUE(usable);
}

}  // namespace
