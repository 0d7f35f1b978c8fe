// The board at other sizes: zoom keys and menu, full screen, four-digit fares, and drawing at
// the window's resolution.
#include "board/boardface.h"
#include "board/boardlayout.h"
#include "board/boardscale.h"
#include "board/form1.h"
#include "platform/units.h"
#include "support/boardcontrols.h"
#include "support/recordingwindowsystem.h"
#include "widgets/digit/digitrules.h"
#include "widgets/digit/mdegit.h"
#include "widgets/stopname/chimeictl_b.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QLabel>
#include <QScreen>
#include <QTest>

#include <cmath>

namespace {

// Shows a real board on the test platform and drives it with key clicks. The recording window
// system is declared before the board, so it exists before the board is constructed and outlives
// it; its list of regions tells which window shape was set last.
class Zoom : public ::testing::Test {
protected:
    // The tests expect the window to stay at (40, 30) or return there. Key clicks need an active
    // window, and a failed ASSERT here keeps the test body from running.
    void SetUp() override {
        board.move(40, 30);
        board.show();
        board.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&board));
    }
    // Ctrl is the default because the zoom keys need it; F11 and Escape are sent with empty
    // modifiers.
    void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::ControlModifier) {
        QTest::keyClick(&board, k, mods);
    }

    RecordingWindowSystem windows;
    Form1 board;
};

// On the test platform's monitor (800 × 800) the 150 % board (777 × 360) is the largest step
// that fits; the keys step to it and back, and no further.
TEST_F(Zoom, KeysStepThroughTheScalesThatFitTheMonitor) {
    // The percentages below depend on this size: 150 % is 777 wide and fits into 800, 200 % is
    // 1036 wide and does not.
    ASSERT_EQ(board.screen()->availableGeometry().size(), QSize(800, 800));
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int percent;
    };
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers pad = Qt::ControlModifier | Qt::KeypadModifier;
    // The rows are one sequence on one board, each starting from the percentage the row before
    // left. Reordering them changes what they test: the second Ctrl+Plus checks the upper stop
    // because the board is already at 150.
    const Case cases[] = {
        {Qt::Key_Plus, ctrl, 150},  {Qt::Key_Plus, ctrl, 150},   // 200 % would not fit
        {Qt::Key_Minus, ctrl, 100}, {Qt::Key_Minus, ctrl, 100},  // the first step stays
        {Qt::Key_Equal, ctrl, 150}, {Qt::Key_Minus, pad, 100},  {Qt::Key_Plus, pad, 150},
        {Qt::Key_0, ctrl, 100},     {Qt::Key_Plus, ctrl, 150},  {Qt::Key_0, pad, 100},
    };
    for (const Case& c : cases) {
        key(c.key, c.mods);
        EXPECT_EQ(board.scalePercent(), c.percent) << c.key << " " << int(c.mods);
        EXPECT_EQ(board.size(), boardscale::placedSize({518, 240}, c.percent / 100.0));
        // Zooming grows the window to the right and downwards; its top left corner stays.
        EXPECT_EQ(board.pos(), QPoint(40, 30));
    }
}

// A board shown larger than its monitor (a view kept from a larger one) steps down to the
// largest board that fits.
TEST_F(Zoom, ZoomingOutOfABoardTooLargeForItsMonitorGoesToOneThatFits) {
    // setScalePercent takes a step that is too large for the monitor; the limit applies to the
    // keys. From 400, minus then passes 300 (1554 wide) and 200 (1036 wide) to reach 150.
    board.setScalePercent(400);
    key(Qt::Key_Minus);
    EXPECT_EQ(board.scalePercent(), 150);
    board.setScalePercent(400);
    key(Qt::Key_Plus);
    EXPECT_EQ(board.scalePercent(), 400);  // no step up fits: it stays
}

TEST_F(Zoom, AtOneHundredAndFiftyPercentEverythingMovesAndGrowsTogether) {
    key(Qt::Key_Plus);
    ASSERT_EQ(board.scalePercent(), 150);
    EXPECT_EQ(board.size(), QSize(777, 360));
    EXPECT_EQ(controls(board).Degit[1]->geometry(), QRect(186, 60, 86, 44));
    EXPECT_EQ(controls(board).Degit[24]->geometry(), QRect(657, 291, 86, 44));  // 438, 194 at 1×
    // At 1× this label is at (125, 18), 54 × 21. Its left edge 187.5 rounds to 188 and its right
    // edge 268.5 to 269, hence the width 81 rather than a plain 54 × 1.5.
    EXPECT_EQ(controls(board).lblSeiriNum[1]->geometry(), QRect(188, 27, 81, 32));
    EXPECT_DOUBLE_EQ(controls(board).lblSeiriNum[1]->font().pointSizeF(), 17.25 * 1.5);
    EXPECT_EQ(controls(board).ChimeiCtl->geometry(), QRect(51, 35, 53, 288));
    EXPECT_DOUBLE_EQ(controls(board).Degit[7]->scale(), 1.5);
    EXPECT_DOUBLE_EQ(controls(board).ChimeiCtl->scale(), 1.5);
    // The cells' own pixels stay what they are at 1×.
    EXPECT_EQ(controls(board).Degit[1]->surface().size(), QSize(57, 29));
    ASSERT_FALSE(windows.regions.empty());
    // The last recorded region is the window's present shape. Its corners are rounded, so the
    // outermost pixel is cut away while (2, 2) is already inside.
    const QRegion region = windows.regions.back().region;
    EXPECT_EQ(region.boundingRect(), QRect(0, 0, 777, 360));
    EXPECT_FALSE(region.contains(QPoint(0, 0)));
    EXPECT_TRUE(region.contains(QPoint(2, 2)));
    EXPECT_FALSE(region.contains(QPoint(776, 359)));
    // Back at 100 % the layout is exactly the board's own.
    key(Qt::Key_0);
    // The label's left edge went from 125 to 188 by rounding and must come back to exactly 125, so
    // zooming back and forth may not let the layout drift.
    EXPECT_EQ(controls(board).Degit[1]->geometry(), QRect(124, 40, 57, 29));
    EXPECT_EQ(controls(board).lblSeiriNum[1]->geometry(), QRect(125, 18, 54, 21));
    EXPECT_DOUBLE_EQ(controls(board).lblSeiriNum[1]->font().pointSizeF(), 17.25);
    EXPECT_EQ(windows.regions.back().region.boundingRect(), QRect(0, 0, 518, 240));
}

TEST_F(Zoom, TicketNumberPlanMovesTheFirstLabelInTheBoardsOwnPixels) {
    board.setScalePercent(200);
    // The label is moved while the board is at 200 %, then read again at 100 %. Doubling needs no
    // rounding, so the two rectangles must match exactly; a move made in window pixels would break
    // this.
    board.SeirikenNumSet(0, 0);
    const QRect shown = controls(board).lblSeiriNum[1]->geometry();
    board.setScalePercent(100);
    const QRect own = controls(board).lblSeiriNum[1]->geometry();
    EXPECT_EQ(shown, boardscale::placed(own, 2.0));
}

TEST_F(Zoom, FullScreenFillsTheMonitorAndReturnsToTheSamePlace) {
    board.setScalePercent(150);
    // Taken before full screen, as the place the settings must go on reporting while the window
    // covers the monitor.
    const FormInfo before = board.GetFormInfo();
    key(Qt::Key_F11, {});
    ASSERT_TRUE(board.isBoardFullScreen());
    const QRect monitor = board.screen()->geometry();
    // The window system may apply a new geometry later, so the comparison is retried until it
    // holds or times out.
    QTRY_COMPARE(board.geometry(), monitor);
    // The fit is worked out from (0, 0) because the board's children are placed in window
    // coordinates, not in those of the desktop. On 800 × 800 the board becomes 800 × 371, with 214
    // pixels above it.
    const boardscale::Fit fit =
        boardscale::fitInto({518, 240}, QRect(QPoint(0, 0), monitor.size()));
    EXPECT_EQ(board.boardRect(), fit.board);
    EXPECT_DOUBLE_EQ(board.boardScale(), fit.scale);
    EXPECT_EQ(controls(board).Degit[13]->geometry(),
              boardscale::placed(boardlayout::cellRect(13), fit.scale, fit.board.topLeft()));
    EXPECT_EQ(board.GetFormInfo().BoardLeft, before.BoardLeft);  // the settings keep the place
    EXPECT_EQ(board.GetFormInfo().BoardTop, before.BoardTop);
    // The fifth entry is the full-screen one; its check mark must follow the key as well as the
    // menu.
    EXPECT_TRUE(board.menuActions()[4]->isChecked());
    const QImage shown = board.grab().toImage();
    EXPECT_EQ(shown.pixelColor(fit.board.left() + 2, fit.board.top() - 1).rgb(), qRgb(0, 0, 0))
        << "black round the board";

    key(Qt::Key_Escape, {});
    // Leaving full screen has to restore the 150 % that was set before, along with the position,
    // the children's layout and the rounded window shape.
    EXPECT_FALSE(board.isBoardFullScreen());
    QTRY_COMPARE(board.pos(), QPoint(40, 30));
    EXPECT_EQ(board.size(), QSize(777, 360));
    EXPECT_EQ(controls(board).Degit[1]->geometry(), QRect(186, 60, 86, 44));
    EXPECT_EQ(windows.regions.back().region.boundingRect(), QRect(0, 0, 777, 360));

    // F11 works both ways, so the second press leaves full screen as Escape did.
    key(Qt::Key_F11, {});
    EXPECT_TRUE(board.isBoardFullScreen());
    key(Qt::Key_F11, {});
    EXPECT_FALSE(board.isBoardFullScreen());
    QTRY_COMPARE(board.pos(), QPoint(40, 30));
}

TEST_F(Zoom, MenuHoldsTheEntriesInOrderWithFourDigitsLast) {
    const QList<QAction*> actions = board.menuActions();
    ASSERT_FALSE(actions.isEmpty());
    EXPECT_EQ(actions.back()->text(), QStringLiteral("運賃を4桁で表示"));
    EXPECT_TRUE(actions.back()->isCheckable());
    // Entries are reached by index, so one inserted further up shifts these and also the index the
    // full-screen test uses.
    actions[0]->trigger();
    EXPECT_EQ(board.scalePercent(), 150);
    actions[1]->trigger();
    EXPECT_EQ(board.scalePercent(), 100);
    actions.back()->trigger();
    EXPECT_TRUE(board.fourDigitFares());
}

// Which of the positions of a cell drawn with `positions` positions show the lit colour.
std::vector<bool> litPositions(const M_Degit& cell, int positions) {
    const QImage& s = cell.surface();
    const QRgb lit = bgrToColor(cell.DegitForeColor()).rgb();
    std::vector<bool> found(size_t(positions), false);
    // One pixel of exactly the lit colour marks its position. With a 57 pixel wide cell and four
    // positions, x = 14 gives 56 / 57 = 0 and x = 15 gives 60 / 57 = 1; the last column, 56, gives
    // 3, so the index stays in range.
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            if (s.pixel(x, y) == lit) found[size_t(x * positions / s.width())] = true;
    return found;
}

TEST_F(Zoom, FourDigitFaresFitTheCellAndTheResetLightsFourEights) {
    board.setFourDigitFares(true);
    // The cells are numbered from 1 to 24.
    for (int i = 1; i <= 24; ++i) {
        EXPECT_EQ(controls(board).Degit[size_t(i)]->Keta(), 3);  // the stored format is untouched
        EXPECT_EQ(controls(board).Degit[size_t(i)]->shownKeta(), 4);
        EXPECT_EQ(controls(board).Degit[size_t(i)]->geometry(), boardlayout::cellRect(i));
    }
    M_Degit& cell = *controls(board).Degit[5];
    cell.ResetDegit(true);
    EXPECT_EQ(cell.Value(), DigitValue(QStringLiteral("8888")));
    EXPECT_EQ(litPositions(cell, 4), (std::vector<bool>{true, true, true, true}));

    struct Case {
        DigitValue value;
        int16_t fillZero;
        std::vector<bool> lit;
    };
    // The value 5 appears twice: with a zero fill of 3 it lights three positions as 005 and leaves
    // the fourth dark, without one it lights the last position alone.
    const Case cases[] = {
        {DigitValue(int16_t(1570)), 0, {true, true, true, true}},
        {DigitValue(int16_t(9999)), 0, {true, true, true, true}},
        {DigitValue(int16_t(210)), 0, {false, true, true, true}},
        {DigitValue(int16_t(5)), 3, {false, true, true, true}},  // an information value's zeros
        {DigitValue(int16_t(5)), 0, {false, false, false, true}},
    };
    for (const Case& c : cases) {
        // The cell is shared by all rows and keeps its zero fill, so it is set again for each.
        cell.setFillZero(c.fillZero);
        cell.setValue(c.value);
        EXPECT_EQ(litPositions(cell, 4), c.lit) << c.value.toVariant().toString().toStdString();
    }
    // The unlit 8888 stands under: its colour shows in the leftmost position of a 5.
    const QRgb unlit = bgrToColor(cell.BaseForeColor()).rgb();
    // The cell still holds the 5 of the last row. A position is 57 / 4 = 14.25 pixels wide, so
    // columns 0 to 13 lie wholly in the first.
    bool unlitFirst = false;
    for (int y = 0; y < 29; ++y)
        for (int x = 0; x < 14; ++x) unlitFirst |= cell.surface().pixel(x, y) == unlit;
    EXPECT_TRUE(unlitFirst);

    cell.setFillZero(0);
    cell.setValue(DigitValue(int16_t(1570)));
    // No value is set after the switch: the cell must redraw the 1570 it already holds, now
    // without its thousands digit. The reset that follows likewise fills three positions instead
    // of four.
    board.setFourDigitFares(false);
    EXPECT_EQ(cell.shownKeta(), 3);
    EXPECT_EQ(litPositions(cell, 3), (std::vector<bool>{true, true, true}));  // 570
    cell.ResetDegit(true);
    EXPECT_EQ(cell.Value(), DigitValue(QStringLiteral("888")));
}

TEST_F(Zoom, TheFaceIsDrawnAgainAtTheBoardsResolution) {
    board.setPicture(board.builtInFace(0));
    board.setScalePercent(200);
    const QImage shown = board.grab().toImage();
    // The reference is the face rendered directly at 2×. A 1× face stretched to that size would
    // differ at the edges of the characters.
    const QImage face = boardface::render(2.0);
    // The caption 次は above the strip, where no child covers the face.
    int same = 0, inked = 0;
    for (int y = 10; y < 40; ++y)
        for (int x = 60; x < 140; ++x) {
            if (shown.pixel(x, y) == face.pixel(x, y)) ++same;
            if (qGray(face.pixel(x, y)) > 200) ++inked;
        }
    // All 2400 pixels must agree. The count of bright ones proves that the area holds some of the
    // caption, since two plain backgrounds would agree as well.
    EXPECT_EQ(same, 30 * 80);
    EXPECT_GT(inked, 50);
}

TEST_F(Zoom, AUsersPictureGrowsWithTheBoard) {
    // At 200 % the 100 × 50 picture covers 200 × 100. The points (10, 90) and (190, 5) are red
    // only if it has grown, and (210, 5) lies just past its right edge.
    QImage picture(100, 50, QImage::Format_RGB32);
    picture.fill(Qt::red);
    board.setPicture(picture);
    board.setScalePercent(200);
    const QImage shown = board.grab().toImage();
    EXPECT_EQ(shown.pixel(10, 90), qRgb(255, 0, 0));
    EXPECT_EQ(shown.pixel(190, 5), qRgb(255, 0, 0));
    EXPECT_NE(shown.pixel(210, 5), qRgb(255, 0, 0));
}

TEST(StripScale, DotsStayOnTheirGridAsSquaresThenAsRoundLeds) {
    ChimeiCtl_B strip;
    strip.SetChimei(QStringLiteral("東"));
    const QImage& dots = strip.strip();
    const QRgb fore = bgrToColor(strip.ForeColor()).rgb();
    QPoint dot(-1, -1);
    // Finds the first lit pixel, row by row from the top. The break leaves the inner loop alone;
    // the outer one ends because dot.x() is no longer negative.
    for (int y = 0; y < dots.height() && dot.x() < 0; ++y)
        for (int x = 0; x < dots.width(); ++x)
            if (dots.pixel(x, y) == fore) {
                dot = {x, y};
                break;
            }
    ASSERT_GE(dot.x(), 0);
    const QSize own = strip.size();

    // The strip stands alone here, with no board to lay it out, so the test gives it both the
    // scale and the matching size.
    strip.setScale(4.0);
    strip.resize(own * 4);
    QImage shown = strip.grab().toImage();
    // At 4× a strip pixel covers 4 × 4 window pixels, with its centre 2 in from its corner. The
    // LED reaches beyond that square: two to the right of the centre is already the next strip
    // pixel and still lit, while four to the right is that pixel's own centre and dark.
    const QPoint centre = dot * 4 + QPoint(2, 2);
    EXPECT_EQ(shown.pixel(centre), fore);
    EXPECT_EQ(shown.pixel(centre + QPoint(2, 0)), fore);
    EXPECT_NE(shown.pixel(centre + QPoint(3, 3)), fore) << "a round LED has no square corner";
    // Between two dots of the grid the background shows.
    EXPECT_EQ(shown.pixel(centre + QPoint(4, 0)), bgrToColor(strip.BackColor()).rgb());

    // Between one and two window pixels a strip pixel, a dot is round(scale) pixels square
    // from where its strip pixel starts, with the background after it.
    const QRgb back = bgrToColor(strip.BackColor()).rgb();
    for (const double scale : {1.25, 1.5, 1.75}) {
        SCOPED_TRACE(scale);
        strip.setScale(scale);
        strip.resize(boardscale::placedSize(own, scale));
        shown = strip.grab().toImage();
        // The start is cut down to a whole pixel, while the side is rounded: 1 at 1.25, but 2 at
        // both 1.5 and 1.75, as lround takes halves upwards here. The first pixel past the side
        // must be background, or neighbouring dots would run together.
        const QPoint at(int(dot.x() * scale), int(dot.y() * scale));
        const int side = int(std::lround(scale));
        for (int i = 0; i < side; ++i) {
            EXPECT_EQ(shown.pixel(at + QPoint(i, 0)), fore) << "across, " << i;
            EXPECT_EQ(shown.pixel(at + QPoint(0, i)), fore) << "down, " << i;
        }
        EXPECT_EQ(shown.pixel(at + QPoint(side, 0)), back);
        EXPECT_EQ(shown.pixel(at + QPoint(0, side)), back);
    }
}

}  // namespace
