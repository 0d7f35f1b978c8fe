#include "panel/panelkeys.h"

#include "board/form1.h"
#include "panel/frmctl.h"
#include "panel/keypadframe.h"
#include "panel/listframe.h"
#include "support/boardcontrols.h"
#include "support/fakepanelsettings.h"
#include "support/panelcontrols.h"
#include "support/recordingmci.h"
#include "support/recordingwindowsystem.h"
#include "support/routefiles.h"
#include "support/scripteddialogs.h"
#include "widgets/digit/mdegit.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

class PanelKeyboard : public ::testing::Test {
protected:
    void SetUp() override {
        panelState() = PanelState{};
        panel.pauser = [](int) {};
        panel.load();
        panel.show();
        panel.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&panel));
    }
    void TearDown() override { panelState() = PanelState{}; }

    void writeRoute(const QString& stem, int rows) {
        writeRouteFile(dir.path(), stem, rows);
        settings.fare.fareDataDir = dir.path();
    }
    void key(Qt::Key k, Qt::KeyboardModifiers mods = {}) { QTest::keyClick(&panel, k, mods); }
    QPushButton* button(const QString& name) {
        return panel.findChild<QPushButton*>(QStringLiteral("frmCtl.") + name);
    }

    ScopedDialogs dialogs;
    RecordingWindowSystem windows;
    RecordingMci mci;
    QTemporaryDir dir;
    FakePanelSettings settings;
    Form1 board;
    frmCtl panel{board, settings};
};

TEST_F(PanelKeyboard, DigitKeysTypeOnTheKeypadWithItsKeySound) {
    QFile sound(dir.filePath("key.wav"));
    ASSERT_TRUE(sound.open(QIODevice::WriteOnly));
    sound.write("RIFF");
    sound.close();
    settings.reset = sound.fileName();
    controls(panel).keypadFrame->CommandButton1[10]->click();  // 系統: the route's digits next
    const int before = int(mci.commands.filter(QStringLiteral("play ")).size());
    key(Qt::Key_1);
    key(Qt::Key_1);  // twice quickly is twice
    key(Qt::Key_7, Qt::KeypadModifier);
    EXPECT_EQ(controls(panel).keypadFrame->routeText(), QStringLiteral("117"));
    EXPECT_EQ(mci.commands.filter(QStringLiteral("play ")).size(), before + 3);
}

TEST_F(PanelKeyboard, EnterArrowsAndSpacePressTheirButtons) {
    writeRoute("3", 5);
    controls(panel).keypadFrame->CommandButton1[10]->click();
    key(Qt::Key_3);
    controls(panel).keypadFrame->CommandButton1[11]->click();
    key(Qt::Key_1);
    key(Qt::Key_Return);  // the keypad is in front: its リセット
    EXPECT_EQ(panelState().RouteNumber, QStringLiteral("3"));
    ASSERT_TRUE(controls(panel).Command2[1]->isEnabled());
    const int first = panelState().CurrentRow;
    key(Qt::Key_Right);
    EXPECT_EQ(panelState().CurrentRow, first + 1);
    EXPECT_EQ(controls(board).Degit[1]->Value(), DigitValue(int16_t(110)));
    key(Qt::Key_Right);
    EXPECT_EQ(panelState().CurrentRow, first + 2);
    key(Qt::Key_Left);
    EXPECT_EQ(panelState().CurrentRow, first + 1);
}

TEST_F(PanelKeyboard, EnterPressesTheResetOfTheFrameInFront) {
    PanelKeys* keys = panel.findChild<PanelKeys*>();
    ASSERT_NE(keys, nullptr);
    EXPECT_EQ(keys->frontFrame(), 1);
    panel.Frame1_DblClick(1);  // the keypad goes behind the lists
    EXPECT_EQ(keys->frontFrame(), 0);
    writeRoute("4", 3);
    for (int i = 0; i < 5; ++i)
        controls(panel).listFrame->routeLists[size_t(i)]->setCurrentRow(i == 4 ? 4 : 0);
    controls(panel).listFrame->sectionLists[2]->setCurrentRow(1);
    key(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(panelState().RouteNumber, QStringLiteral("00004"));
}

TEST_F(PanelKeyboard, SpacePressesTheTapesForwardOnlyWhenItCanBePressed) {
    QPushButton* next = button(QStringLiteral("cmdTapeNext"));
    ASSERT_NE(next, nullptr);
    int clicks = 0;
    QObject::connect(next, &QPushButton::clicked, [&] { ++clicks; });
    key(Qt::Key_Space);
    EXPECT_EQ(clicks, 0);  // the tape group is disabled until a tape is loaded
    next->parentWidget()->setEnabled(true);
    next->setEnabled(true);
    key(Qt::Key_Space);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PanelKeyboard, EachButtonsTooltipNamesItsKey) {
    const std::pair<const char*, const char*> named[] = {
        {"CommandButton1_0", "0"}, {"CommandButton1_9", "9"}, {"Command1_0", "Enter"},
        {"Command1_1", "Enter"},   {"Command2_1", "→"},       {"Command2_0", "←"},
        {"cmdTapeNext", "Space"},
    };
    for (const auto& [name, keyName] : named) {
        QPushButton* b = button(QString::fromLatin1(name));
        ASSERT_NE(b, nullptr) << name;
        EXPECT_TRUE(b->toolTip().contains(QStringLiteral("キー: ") + QString::fromUtf8(keyName)))
            << name << " " << b->toolTip().toStdString();
    }
}

}  // namespace
