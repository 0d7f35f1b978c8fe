// The operation panel's part of the settings file.
#include "panel/frmctl.h"

#include "board/form1.h"
#include "fare/panelstate.h"
#include "panel/descendingscrollbar.h"
#include "panel/keypadframe.h"
#include "panel/listframe.h"
#include "platform/apperror.h"
#include "support/boardcontrols.h"
#include "support/fakepanelsettings.h"
#include "support/panelcontrols.h"
#include "support/scripteddialogs.h"
#include "widgets/stopname/chimeictl_b.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

#include <climits>
#include <utility>

namespace {

class PanelRecord : public ::testing::Test {
protected:
    void SetUp() override {
        panelState() = PanelState{};
        panel.show();
    }
    void TearDown() override { panelState() = PanelState{}; }

    // The input frame lying in front of the other.
    QWidget* frontFrame() const {
        const QObjectList& order = panel.children();
        return order.indexOf(controls(panel).keypadFrame) > order.indexOf(controls(panel).listFrame)
                   ? static_cast<QWidget*>(controls(panel).keypadFrame)
                   : controls(panel).listFrame;
    }

    ScopedDialogs dialogs;
    FakePanelSettings settings;
    Form1 board;
    frmCtl panel{board, settings};
};

TEST_F(PanelRecord, RestoringRunsEachControlsHandling) {
    const CtrlDataInfo stored{1, 1234, 2999, 1, 1, 1500, 3000};
    panel.SetCtrlDataInfo(stored);
    EXPECT_EQ(panel.pos(), QPoint(100, 200));
    EXPECT_EQ(controls(panel).Label1[0]->text(), QStringLiteral("1234"));
    EXPECT_EQ(controls(panel).Label1[1]->text(), QStringLiteral("2999"));
    EXPECT_EQ(controls(board).ChimeiCtl->Speed(), 1234);
    EXPECT_EQ(controls(board).ChimeiCtl->ScrollStartWait(), 2999);
    EXPECT_EQ(panelState().InputMode, 1);
    EXPECT_EQ(frontFrame(), controls(panel).listFrame);  // the keypad was sent behind
    EXPECT_EQ(panel.size(), QSize(594, 173));
    EXPECT_TRUE(controls(panel).Check2->isChecked());
    EXPECT_EQ(panel.GetCtrlDataInfo(), stored);
}

TEST_F(PanelRecord, APlaceOffEveryScreenComesBackToItsBottomRightCorner) {
    const QRect screen = panel.screen()->geometry();
    const QPoint corner(screen.right() + 1 - panel.frameGeometry().width(),
                        screen.bottom() + 1 - panel.frameGeometry().height());
    // Twips: the largest and smallest a file holds, and -90 000 pixels.
    for (const auto& [left, top] : {std::pair{INT32_MAX, INT32_MAX}, std::pair{INT32_MIN, 0},
                                    std::pair{-90000 * 15, -90000 * 15}}) {
        panel.move(10, 20);
        panel.SetCtrlDataInfo({0, 1, 0, 0, 0, left, top});
        EXPECT_EQ(panel.pos(), corner) << left << ", " << top;
    }
    // A place on the screen stays, even right in the corner.
    panel.SetCtrlDataInfo({0, 1, 0, 0, 0, corner.x() * 15, corner.y() * 15});
    EXPECT_EQ(panel.pos(), corner);
}

// A stored open preview is judged against the unfolded panel: kept where it fits, stepped
// left where only the folded panel fits (and back by <<), the corner for the unfolded size
// where nothing fits. The test platform's monitor is 800 × 800.
TEST_F(PanelRecord, AnOpenPreviewComesBackOnTheScreen) {
    ASSERT_EQ(panel.screen()->geometry(), QRect(0, 0, 800, 800));
    const QSize extra = panel.frameGeometry().size() - panel.size();
    // The unfolded frame's place in the corner; the folded frame's is 241 further right.
    const QPoint corner(800 - 594 - extra.width(), 800 - 173 - extra.height());
    struct Case {
        QPoint stored;
        QPoint shown;
    };
    for (const Case& c :
         {Case{{100, 100}, {100, 100}}, Case{corner, corner}, Case{{400, 600}, {corner.x(), 600}},
          Case{corner + QPoint(241, 0), corner}, Case{{1500, 300}, corner},
          Case{{-90000, 0}, corner}}) {
        SCOPED_TRACE(std::to_string(c.stored.x()) + ", " + std::to_string(c.stored.y()));
        controls(panel).Check4->setChecked(false);
        panel.SetCtrlDataInfo({0, 1, 0, 0, 1, c.stored.x() * 15, c.stored.y() * 15});
        EXPECT_EQ(panel.size(), QSize(594, 173));
        EXPECT_EQ(panel.pos(), c.shown);
    }
    // Folded by hand, a panel that was stepped left goes back to where it was kept.
    controls(panel).Check4->setChecked(false);
    panel.SetCtrlDataInfo({0, 1, 0, 0, 1, 400 * 15, 600 * 15});
    controls(panel).Check4->click();
    EXPECT_EQ(panel.size(), QSize(353, 173));
    EXPECT_EQ(panel.pos(), QPoint(400, 600));
}

TEST_F(PanelRecord, InputModeZeroSendsTheListsBehind) {
    panel.Frame1_DblClick(1);
    panel.SetCtrlDataInfo({0, 1, 0, 0, 0, 0, 0});
    EXPECT_EQ(panelState().InputMode, 0);
    EXPECT_EQ(frontFrame(), controls(panel).keypadFrame);
}

TEST_F(PanelRecord, TheRecordFollowsTheControls) {
    panel.move(20, 40);
    controls(panel).HScroll1[0]->setValue(2000);
    controls(panel).HScroll1[1]->setValue(7);
    controls(panel).Check2->setChecked(true);
    panel.Frame1_DblClick(1);
    const CtrlDataInfo expected{1, 2000, 7, 1, 0, 300, 600};
    EXPECT_EQ(panel.GetCtrlDataInfo(), expected);
}

struct RefusedCase {
    const char* label;
    CtrlDataInfo info;
    int error;
    bool previewOpen;  // the switches' states after the refusal: set or not yet reached
    bool lateNight;
};

class RefusedPanelValues : public PanelRecord, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedPanelValues, StopTheRestoreWhereTheyStand) {
    const RefusedCase& c = GetParam();
    try {
        panel.SetCtrlDataInfo(c.info);
        ADD_FAILURE() << "accepted";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), c.error);
    }
    EXPECT_EQ(panel.pos(), QPoint(15, 30));  // the first step had run
    EXPECT_EQ(controls(panel).Check4->isChecked(), c.previewOpen);
    EXPECT_EQ(controls(panel).Check2->isChecked(), c.lateNight);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RefusedPanelValues,
    ::testing::Values(
        RefusedCase{"SpeedBelowTheSlider", {0, 0, 0, 1, 1, 225, 450}, 380, false, false},
        RefusedCase{"SpeedBeyondTheSlider", {0, 2001, 0, 1, 1, 225, 450}, 380, false, false},
        RefusedCase{"SpeedBeyondSixteenBits", {0, 70000, 0, 1, 1, 225, 450}, 380, false, false},
        RefusedCase{"IntervalBelowTheSlider", {0, 1, -1, 1, 1, 225, 450}, 380, false, false},
        RefusedCase{"IntervalBeyondTheSlider", {0, 1, 3001, 1, 1, 225, 450}, 380, false, false},
        RefusedCase{"PreviewStateTwo", {0, 1, 0, 1, 2, 225, 450}, 380, false, false},
        RefusedCase{"LateNightMinusOne", {0, 1, 0, -1, 1, 225, 450}, 380, true, false},
        RefusedCase{"NoSuchInputFrame", {2, 1, 0, 1, 1, 225, 450}, 9, true, true}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
