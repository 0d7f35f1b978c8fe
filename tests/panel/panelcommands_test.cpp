// The panel's buttons as commands: each presses its own button, and only while that button
// could be clicked.
#include "panel/frmctl.h"

#include "board/form1.h"
#include "fare/panelstate.h"
#include "support/boardcontrols.h"
#include "support/fakepanelsettings.h"
#include "support/panelcontrols.h"
#include "support/recordingmci.h"
#include "support/recordingpanelhost.h"
#include "support/recordingwindowsystem.h"
#include "support/routefiles.h"
#include "support/scripteddialogs.h"

#include <gtest/gtest.h>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <ostream>
#include <string>

namespace {

// Pairs a command with the button it must press. The names leave out the "frmCtl." prefix because
// they also serve as test name suffixes, where a dot is not allowed.
struct CommandCase {
    PanelCommand command;
    const char* button;  // its object name without "frmCtl."
};
// GoogleTest finds this by argument lookup and prints the button's name for a failing case instead
// of the struct's raw bytes.
void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.button; }

// Members are built in declaration order and destroyed in reverse, so the board and settings
// handed to the panel exist before it and outlive it. Keep the panel last.
class PanelCommands : public ::testing::Test {
protected:
    // panelState() is shared beyond the fixture, so it is reset here and again in TearDown;
    // otherwise a route set by one test would still be there in the next. The host is attached
    // before load().
    void SetUp() override {
        panelState() = PanelState{};
        // An empty callable, so whatever the panel waits for through it returns at once.
        panel.pauser = [](int) {};
        panel.setHost(&host);
        panel.load();
    }
    void TearDown() override { panelState() = PanelState{}; }
    // Searches the panel's whole widget tree by object name. The base class QAbstractButton lets
    // one lookup serve push buttons and check boxes alike; a wrong name gives null.
    QAbstractButton* button(const char* name) const {
        return panel.findChild<QAbstractButton*>(QStringLiteral("frmCtl.") + QLatin1String(name));
    }

    ScopedDialogs dialogs;
    RecordingWindowSystem windows;
    RecordingMci mci;
    QTemporaryDir dir;
    FakePanelSettings settings;
    RecordingPanelHost host;
    Form1 board;
    frmCtl panel{board, settings};
};

class EachCommand : public PanelCommands, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(EachCommand, PressesItsOwnButtonOnlyWhileItCanBeClicked) {
    // The digit lists' リセット is out of sight until the keypad is sent behind.
    if (GetParam().command == PanelCommand::ResetLists) panel.Frame1_DblClick(1);
    QAbstractButton* own = button(GetParam().button);
    // Has to stop the test here, since the spy and the calls below use the pointer.
    ASSERT_NE(own, nullptr);
    QSignalSpy pressed(own, &QAbstractButton::clicked);
    own->setEnabled(false);
    EXPECT_FALSE(panel.canRun(GetParam().command));
    EXPECT_FALSE(panel.run(GetParam().command));
    EXPECT_EQ(pressed.count(), 0);
    own->setEnabled(true);
    // In Qt a child of a disabled parent stays disabled whatever its own flag says, so enabling
    // the button alone would not be enough.
    own->parentWidget()->setEnabled(true);  // the tape group starts locked
    EXPECT_TRUE(panel.canRun(GetParam().command));
    // The version box and the dialogs answer at once: the scripted dialogs stand in.
    EXPECT_TRUE(panel.run(GetParam().command));
    // Exactly one: the refused run added none, and the accepted one clicked once.
    EXPECT_EQ(pressed.count(), 1);
}

// Digit n is CommandButton1_n, followed by route at 10 and section at 11. The last argument names
// each case after its button, so a button may be listed only once.
INSTANTIATE_TEST_SUITE_P(Table, EachCommand,
                         ::testing::Values(CommandCase{PanelCommand::Key0, "CommandButton1_0"},
                                           CommandCase{PanelCommand::Key7, "CommandButton1_7"},
                                           CommandCase{PanelCommand::Key9, "CommandButton1_9"},
                                           CommandCase{PanelCommand::KeyRoute, "CommandButton1_10"},
                                           CommandCase{PanelCommand::KeySection,
                                                       "CommandButton1_11"},
                                           CommandCase{PanelCommand::ResetLists, "Command1_0"},
                                           CommandCase{PanelCommand::ResetKeypad, "Command1_1"},
                                           CommandCase{PanelCommand::DisplayClear, "Check1"},
                                           CommandCase{PanelCommand::StepBack, "Command2_0"},
                                           CommandCase{PanelCommand::StepForward, "Command2_1"},
                                           CommandCase{PanelCommand::TapeBack, "cmdTapeBack"},
                                           CommandCase{PanelCommand::TapeNext, "cmdTapeNext"},
                                           CommandCase{PanelCommand::TapeStop, "cmdTapeStop"},
                                           CommandCase{PanelCommand::TapeAdjust, "cmdTapeSet"},
                                           CommandCase{PanelCommand::BacklightOff, "Option4_0"},
                                           CommandCase{PanelCommand::BacklightOn1, "Option4_1"},
                                           CommandCase{PanelCommand::BacklightOn2, "Option4_2"},
                                           CommandCase{PanelCommand::LateNight, "Check2"},
                                           CommandCase{PanelCommand::Options, "Command4"},
                                           CommandCase{PanelCommand::Version, "Command8"},
                                           CommandCase{PanelCommand::Preview, "Check4"}),
                         [](const auto& info) { return std::string(info.param.button); });

// The enabling rules are the panel's own: stepping only once a route is set, nothing at all
// while the options dialog has the panel locked.
TEST_F(PanelCommands, FollowThePanelsOwnEnablingRules) {
    writeRouteFile(dir.path(), "3", 4);
    // Set after load(), so the panel must take the folder from the settings when the route is set.
    settings.fare.fareDataDir = dir.path();
    EXPECT_FALSE(panel.canRun(PanelCommand::StepForward));
    EXPECT_FALSE(panel.canRun(PanelCommand::DisplayClear));
    EXPECT_FALSE(panel.canRun(PanelCommand::TapeNext));  // no speech engine
    // Types route 3, section 1; ResetKeypad below then puts that input into effect.
    for (PanelCommand key :
         {PanelCommand::KeyRoute, PanelCommand::Key3, PanelCommand::KeySection, PanelCommand::Key1})
        EXPECT_TRUE(panel.run(key));
    EXPECT_TRUE(panel.run(PanelCommand::ResetKeypad));
    EXPECT_EQ(panelState().RouteNumber, QStringLiteral("3"));
    EXPECT_TRUE(panel.run(PanelCommand::StepForward));
    // Section 1 starts at row 0, so one step gives row 1. The 110 on the board shows that the step
    // reached the display too.
    EXPECT_EQ(panelState().CurrentRow, 1);
    EXPECT_EQ(controls(board).Degit[1]->Value(), DigitValue(int16_t(110)));

    // The command toggles: the first run clears and locks stepping but leaves the backlight
    // usable, the second unlocks stepping again.
    EXPECT_TRUE(panel.run(PanelCommand::DisplayClear));
    EXPECT_FALSE(panel.canRun(PanelCommand::StepForward));  // locked while cleared
    EXPECT_TRUE(panel.canRun(PanelCommand::BacklightOn1));
    EXPECT_TRUE(panel.run(PanelCommand::DisplayClear));
    EXPECT_TRUE(panel.canRun(PanelCommand::StepForward));

    bool locked = true;
    // Runs while the Options command is still in progress. The loop tries each value from 0 up to
    // the count, Options itself included, and one accepted command turns the flag false for good.
    host.onShowOptions = [&] {
        for (int c = 0; c < kPanelCommandCount; ++c)
            locked = locked && !panel.canRun(PanelCommand(c)) && !panel.run(PanelCommand(c));
    };
    EXPECT_TRUE(panel.run(PanelCommand::Options));
    // The flag starts out true, so without this count a callback that never ran would pass
    // unnoticed.
    EXPECT_EQ(host.optionsShown, 1);
    EXPECT_TRUE(locked);
    // Still the row from before the dialog: the step commands tried inside it moved nothing.
    EXPECT_EQ(panelState().CurrentRow, 1);
}

// A button out of sight is not pressed: the リセット of the input frame behind.
TEST_F(PanelCommands, TheFrameBehindIsOutOfReach) {
    EXPECT_TRUE(panel.canRun(PanelCommand::ResetKeypad));
    EXPECT_FALSE(panel.canRun(PanelCommand::ResetLists));
    // Index 1 is the keypad's frame. Sending it behind brings the lists forward, so the two reset
    // commands swap availability.
    panel.Frame1_DblClick(1);
    EXPECT_FALSE(panel.canRun(PanelCommand::ResetKeypad));
    EXPECT_TRUE(panel.canRun(PanelCommand::ResetLists));
}

// Covers both kinds of button: a backlight choice stays on when pressed again, while the late
// night box flips each time. One Preview press leaves the panel 594 wide.
TEST_F(PanelCommands, ToggleAndChooseAsAClickDoes) {
    EXPECT_TRUE(panel.run(PanelCommand::BacklightOn2));
    EXPECT_EQ(panel.backlightMode(), 2);
    EXPECT_TRUE(panel.run(PanelCommand::BacklightOn2));  // chosen again: stays chosen
    EXPECT_EQ(panel.backlightMode(), 2);
    EXPECT_TRUE(panel.run(PanelCommand::LateNight));
    EXPECT_TRUE(controls(panel).Check2->isChecked());
    EXPECT_TRUE(panel.run(PanelCommand::LateNight));
    EXPECT_FALSE(controls(panel).Check2->isChecked());
    EXPECT_TRUE(panel.run(PanelCommand::Preview));
    EXPECT_EQ(panel.width(), 594);
}

}  // namespace
