#include "panel/panelkeys.h"

#include "board/form1.h"
#include "panel/descendingscrollbar.h"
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
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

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
    // A key as the window system delivers it: to the control with the keyboard, else to the
    // panel.
    void key(Qt::Key k, Qt::KeyboardModifiers mods = {}) {
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused ? focused : &panel, k, mods);
    }
    // Tabs until `w` has the keyboard; false if it never gets it.
    bool tabTo(QWidget* w) {
        for (int i = 0; i < 40 && QApplication::focusWidget() != w; ++i) key(Qt::Key_Tab);
        return QApplication::focusWidget() == w;
    }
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
    EXPECT_EQ(panel.frontFrame(), 1);
    panel.Frame1_DblClick(1);  // the keypad goes behind the lists
    EXPECT_EQ(panel.frontFrame(), 0);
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
        {"CommandButton1_0", "0"},  {"CommandButton1_9", "9"}, {"CommandButton1_10", "R"},
        {"CommandButton1_11", "S"}, {"Command1_0", "Enter"},   {"Command1_1", "Enter"},
        {"Command2_1", "→"},        {"Command2_0", "←"},       {"cmdTapeNext", "Space"},
    };
    for (const auto& [name, keyName] : named) {
        QPushButton* b = button(QString::fromLatin1(name));
        ASSERT_NE(b, nullptr) << name;
        EXPECT_TRUE(b->toolTip().contains(QStringLiteral("キー: ") + QString::fromUtf8(keyName)))
            << name << " " << b->toolTip().toStdString();
    }
}

// 系統 and 区間 have keys of their own: a route is entered without the mouse.
TEST_F(PanelKeyboard, RAndSStartTheRouteAndTheSection) {
    writeRoute("12", 6);
    for (Qt::Key k : {Qt::Key_R, Qt::Key_1, Qt::Key_2, Qt::Key_S, Qt::Key_3}) key(k);
    EXPECT_EQ(controls(panel).keypadFrame->routeText(), QStringLiteral("12"));
    EXPECT_EQ(controls(panel).keypadFrame->sectionText(), QStringLiteral("3"));
    key(Qt::Key_Return);
    EXPECT_EQ(panelState().RouteNumber, QStringLiteral("12"));
    EXPECT_EQ(panelState().CurrentRow, 2);
}

// Whatever takes the keyboard by Tab can be seen: neither the input frame behind the other
// nor the company list beyond the folded panel's edge.
TEST_F(PanelKeyboard, TabVisitsOnlyControlsInSight) {
    for (int frame : {1, 0}) {
        SCOPED_TRACE(frame);
        if (frame == 0) panel.Frame1_DblClick(1);  // the lists in front
        QList<QWidget*> visited;
        for (int i = 0; i < 30; ++i) {
            key(Qt::Key_Tab);
            QWidget* focused = QApplication::focusWidget();
            ASSERT_NE(focused, nullptr);
            if (!visited.contains(focused)) visited << focused;
        }
        EXPECT_GT(visited.size(), 3);
        for (QWidget* w : visited) {
            SCOPED_TRACE(w->objectName().toStdString());
            EXPECT_TRUE(w == &panel || w->isVisibleTo(&panel));
            EXPECT_TRUE(panel.rect().contains(QRect(w->mapTo(&panel, QPoint(0, 0)), w->size())));
        }
        const bool listsVisited = std::ranges::any_of(
            visited, [&](QWidget* w) { return controls(panel).listFrame->isAncestorOf(w); });
        EXPECT_EQ(listsVisited, frame == 0);
    }
}

// Tab, then Down three times, chooses nothing nobody sees: the lists behind the keypad stay
// as they were, and the route setting takes the keypad's (empty) input.
TEST_F(PanelKeyboard, KeysInTheHiddenListsChooseNothing) {
    writeRoute("0", 3);
    key(Qt::Key_Tab);
    for (int i = 0; i < 3; ++i) key(Qt::Key_Down);
    EXPECT_TRUE(controls(panel).listFrame->routeText().isEmpty());
    EXPECT_TRUE(controls(panel).listFrame->sectionText().isEmpty());
    key(Qt::Key_Return);
    EXPECT_EQ(panelState().RouteNumber, QString());
    EXPECT_TRUE(dialogs.dialogs.messages.empty());  // route 0 was found
}

// Space presses the button that has the keyboard; with none, it is the tape's 送り. A click
// leaves the keyboard where it was.
TEST_F(PanelKeyboard, SpacePressesTheFocusedButtonElseTheTapesForward) {
    QPushButton* next = controls(panel).cmdTapeNext;
    next->parentWidget()->setEnabled(true);
    next->setEnabled(true);
    int tapeClicks = 0;
    QObject::connect(next, &QPushButton::clicked, [&] { ++tapeClicks; });
    QPushButton* on1 = controls(panel).Option4[1];
    QTest::mouseClick(on1, Qt::LeftButton);
    ASSERT_TRUE(on1->isChecked());
    EXPECT_FALSE(on1->hasFocus());
    key(Qt::Key_Space);
    EXPECT_EQ(tapeClicks, 1);

    QPushButton* unfold = controls(panel).Check4;
    ASSERT_TRUE(tabTo(unfold));
    key(Qt::Key_Space);
    EXPECT_TRUE(unfold->isChecked());
    EXPECT_EQ(panel.width(), 594);
    EXPECT_EQ(tapeClicks, 1);

    QCheckBox* lateNight = controls(panel).Check2;
    ASSERT_TRUE(tabTo(lateNight));
    key(Qt::Key_Space);
    EXPECT_TRUE(lateNight->isChecked());
    EXPECT_EQ(tapeClicks, 1);

    // Tab past the last control gives the keyboard back to the panel: Space is 送り again.
    ASSERT_TRUE(tabTo(&panel));
    key(Qt::Key_Space);
    EXPECT_EQ(tapeClicks, 2);
}

// The options dialog and the version box lock the panel while they are open; afterwards the
// keyboard is the panel's again, not a button's, so Space stays the tape's 送り.
TEST_F(PanelKeyboard, AfterTheOptionsDialogNoButtonHasTheKeyboard) {
    controls(panel).Command4->click();
    EXPECT_EQ(panel.focusWidget(), &panel);
    EXPECT_EQ(QApplication::focusWidget(), &panel);
    controls(panel).Command8->click();
    EXPECT_EQ(panel.focusWidget(), &panel);
}

// The sliders take the keyboard by a click and by Tab, and their arrow keys move the thumb
// the way it is drawn (right: towards the smaller value) instead of stepping the data.
TEST_F(PanelKeyboard, SlidersTakeTheKeyboardAndMoveTheirThumbsByTheArrows) {
    writeRoute("0", 5);
    key(Qt::Key_Return);
    ASSERT_TRUE(controls(panel).Command2[1]->isEnabled());
    const int row = panelState().CurrentRow;
    DescendingScrollBar& interval = *controls(panel).HScroll1[1];
    interval.setValue(1500);
    QTest::mouseClick(&interval, Qt::LeftButton, {}, QPoint(interval.width() / 2, 6));
    EXPECT_TRUE(interval.hasFocus());
    const int clicked = interval.value();
    key(Qt::Key_Right);
    EXPECT_LT(interval.value(), clicked);
    key(Qt::Key_Left);
    key(Qt::Key_Left);
    EXPECT_GT(interval.value(), clicked);
    EXPECT_EQ(panelState().CurrentRow, row);

    DescendingScrollBar& speed = *controls(panel).HScroll1[0];
    speed.setValue(1000);
    ASSERT_TRUE(tabTo(&speed));
    const int before = speed.value();
    key(Qt::Key_Right);
    EXPECT_LT(speed.value(), before);
    EXPECT_EQ(panelState().CurrentRow, row);
}

// The panel's keys work while the board has the keyboard, and the board's while the panel
// has it.
TEST_F(PanelKeyboard, EachWindowsKeysWorkFromTheOther) {
    board.show();
    board.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&board));
    QTest::keyClick(&board, Qt::Key_R);
    QTest::keyClick(&board, Qt::Key_4);
    EXPECT_EQ(controls(panel).keypadFrame->routeText(), QStringLiteral("4"));

    panel.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&panel));
    key(Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(board.scalePercent(), 150);
    key(Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(board.scalePercent(), 100);
    EXPECT_EQ(controls(panel).keypadFrame->routeText(), QStringLiteral("4"));  // not a digit
    key(Qt::Key_F11);
    EXPECT_TRUE(board.isBoardFullScreen());
    board.setBoardFullScreen(false);
}

}  // namespace
