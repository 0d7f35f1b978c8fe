/*
 * Checks the fare board window by building a real Form1 and reading its child widgets through
 * controls(). Layout, drawing and cell settings are judged from the widgets' own state and from
 * grabbed pixels. Dialogs and window-manager requests go to scripted or recording substitutes,
 * created before the action under test, so a test can script the answer and then read what was
 * asked. Cells and number labels run from 1 to 24, and the element at index 0 is a hidden one.
 * Widget places are in pixels, while the stored form position is in twips, 15 to a pixel.
 */
#include "board/form1.h"

#include "app/mdlmodel.h"
#include "board/boardlayout.h"
#include "options/optionshost.h"
#include "platform/units.h"
#include "settings/settingsstore.h"
#include "support/boardcontrols.h"
#include "support/recordingwindowsystem.h"
#include "support/scripteddialogs.h"
#include "widgets/digit/mdegit.h"
#include "widgets/stopname/chimeictl_b.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>

#include <climits>
#include <utility>

namespace {

TEST(Form1, LayoutPlacesEveryElement) {
    Form1 board;
    EXPECT_EQ(board.size(), QSize(518, 240));
    EXPECT_TRUE(board.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(controls(board).Degit[1]->geometry(), QRect(124, 40, 57, 29));
    // At 15 twips a pixel, 2802 twips are 186.8 pixels, so the place is rounded to 187 and not cut
    // to 186.
    EXPECT_EQ(controls(board).Degit[2]->geometry().left(), 187);  // 2802 twips
    // Cell 8 has the left edge of cell 2, one row lower: the numbering runs across six cells and
    // then starts a new row, which puts cell 24 at the right end of the fourth row.
    EXPECT_EQ(controls(board).Degit[8]->geometry(), QRect(187, 91, 57, 29));
    EXPECT_EQ(controls(board).Degit[24]->geometry(), QRect(438, 194, 57, 29));
    EXPECT_EQ(controls(board).lblSeiriNum[1]->geometry(), QRect(125, 18, 54, 21));
    EXPECT_EQ(controls(board).lblSeiriNum[24]->geometry(), QRect(439, 172, 54, 21));
    EXPECT_EQ(controls(board).ChimeiCtl->geometry(), QRect(34, 23, 35, 192));
    // The board is never shown here, so isVisible() would be false for any child. isVisibleTo()
    // asks whether the child would appear once the board does, which tells a hidden element from
    // one merely waiting for its parent.
    EXPECT_FALSE(controls(board).Degit[0]->isVisibleTo(&board));
    EXPECT_FALSE(controls(board).lblSeiriNum[0]->isVisibleTo(&board));
    EXPECT_FALSE(controls(board).TimeDegit[0]->isVisibleTo(&board));
    EXPECT_FALSE(controls(board).TimeDegit[1]->isVisibleTo(&board));
    // The one-second clock timer is set up with its interval but must not run until the clock is
    // asked for.
    EXPECT_FALSE(controls(board).Timer1->isActive());
    EXPECT_EQ(controls(board).Timer1->interval(), 1000);
    for (int i = 1; i <= 24; ++i) {
        EXPECT_EQ(controls(board).Degit[size_t(i)]->Keta(), 3);
        EXPECT_EQ(controls(board).Degit[size_t(i)]->DegitSize(), 2);
        EXPECT_TRUE(controls(board).Degit[size_t(i)]->UserSet());
        EXPECT_EQ(controls(board).lblSeiriNum[size_t(i)]->text(), QStringLiteral("10"));
    }
}

TEST(Form1, StopNameStripIsBuiltFromTheBoardsStoredEntries) {
    Form1 board;
    ChimeiCtl_B& strip = *controls(board).ChimeiCtl;
    EXPECT_EQ(strip.objectName(), QStringLiteral("Form1.ChimeiCtl"));
    EXPECT_EQ(strip.ForeColor(), 8438015);
    EXPECT_EQ(strip.Appearance(), 0);
    EXPECT_EQ(strip.BackColor(), 0x808080);  // not stored: the stored default
    // The flat appearance was read, not set: the window keeps its 192 rows.
    EXPECT_EQ(strip.windowSize(), QSize(36, 192));
}

// Compares the grabbed board with the strip's own dot image, pixel by pixel, to show that the
// strip is drawn at its place without being clipped or covered.
TEST(Form1, SixCellNameShowsWholeOverTheFacesGreyStrip) {
    Form1 board;
    SettingsStore store;
    OptionsHost host;
    // The defaults give the board its face picture, so they must be set before the grab.
    mdlmodel::SetModelDefaults(board, store, host);
    controls(board).ChimeiCtl->SetChimei(QStringLiteral("東京駅八重洲"));
    // grab() renders the board together with its children, without the window having to be on
    // screen.
    const QImage shown = board.grab().toImage();
    const QRect place = boardlayout::stripRect();
    const QRgb fore = bgrToColor(8438015).rgb();
    const QImage& dots = controls(board).ChimeiCtl->strip();
    int shownDots = 0, lowest = -1;
    for (int y = 0; y < place.height(); ++y)
        for (int x = 0; x < place.width(); ++x) {
            const bool dot = dots.pixel(x, y) == fore;
            // The comparison works both ways: a dot missing on the board fails, and so does a
            // pixel of the dot colour where the strip has none.
            EXPECT_EQ(shown.pixel(place.topLeft() + QPoint(x, y)) == fore, dot) << x << "," << y;
            if (dot) ++shownDots, lowest = std::max(lowest, y);
        }
    // Two blank images would also match pixel for pixel, so a minimum number of dots proves that a
    // name was drawn.
    EXPECT_GT(shownDots, 200);
    // Six cells share 192 rows, 32 each, so the sixth begins at row 160 and a dot at row 180 or
    // below can only belong to it.
    EXPECT_GE(lowest, 180);  // the sixth cell's lowest dots
    EXPECT_EQ(shown.pixel(place.topLeft()), bgrToColor(0x808080).rgb());
}

TEST(Form1, BuiltInFaceIsTheGifOfTheBoardsFace) {
    Form1 board;
    ASSERT_FALSE(board.builtInFace(0).isNull());
    // The picture is one pixel narrower than the 518-pixel window.
    EXPECT_EQ(board.builtInFace(0).size(), QSize(517, 240));
    SettingsStore store;
    OptionsHost host;
    mdlmodel::SetModelDefaults(board, store, host);
    EXPECT_EQ(board.picture(), board.builtInFace(0));
    // Indexes 1 and 2 yield the same picture as index 0.
    EXPECT_EQ(board.builtInFace(1), board.builtInFace(0));
    EXPECT_EQ(board.builtInFace(2), board.builtInFace(0));
    // The face has its grey strip where the stop-name strip sits, and grey cells under the
    // fare cells, so the board's controls lie over their places.
    const QImage& face = board.builtInFace(0);
    // The GIF's palette may move a grey by a step or two.
    const auto isGrey80 = [&](QPoint p) { return std::abs(qGray(face.pixel(p)) - 0x80) <= 3; };
    const QRect strip = boardlayout::stripRect();
    EXPECT_TRUE(isGrey80(strip.center()));
    const QRect cell = boardlayout::cellRect(13);
    // One pixel inside two opposite corners must be grey and two pixels outside must not. Together
    // the four probes hold the painted cell to the widget's rectangle within a pixel or two.
    EXPECT_TRUE(isGrey80(cell.topLeft() + QPoint(1, 1)));
    EXPECT_TRUE(isGrey80(cell.bottomRight() - QPoint(1, 1)));
    EXPECT_FALSE(isGrey80(cell.topLeft() - QPoint(2, 2)));
    EXPECT_FALSE(isGrey80(cell.bottomRight() + QPoint(2, 2)));
}

// Each cell gets a number first, so the blank found afterwards is the work of InitDegits. Blank
// means an empty string as the value, not zero.
TEST(Form1, InitDegitsBlanksEveryCell) {
    Form1 board;
    for (int i = 1; i <= 24; ++i)
        controls(board).Degit[size_t(i)]->setValue(DigitValue(int16_t(120)));
    mdlmodel::InitDegits(board);
    for (int i = 1; i <= 24; ++i) {
        EXPECT_EQ(controls(board).Degit[size_t(i)]->Value(), DigitValue(QString()));
        EXPECT_EQ(controls(board).Degit[size_t(i)]->DegitStyle(), 1);
    }
}

// Accepting the digit dialog copies the format to the 24 cells but leaves each cell's value, and
// its type, as it was.
TEST(Form1, DigitSettingsApplyToAllCellsKeepingTheirContent) {
    ScopedDialogs scoped;
    Form1 board;
    QWidget panel;
    board.setOperationPanel(&panel);
    // Starts as true, so the check below also fails if the callback never runs.
    bool panelEnabledWhileOpen = true;
    // Runs while the scripted dialog counts as open, the only moment at which the disabled
    // operation panel can be observed.
    scoped.dialogs.whileOpen = [&] { panelEnabledWhileOpen = panel.isEnabled(); };
    for (int i = 1; i <= 24; ++i)
        controls(board).Degit[size_t(i)]->setValue(DigitValue(int16_t(i * 10)));
    // A blank and a text stand among the numbers to show that a new format turns neither of them
    // into a number.
    controls(board).Degit[3]->setValue(DigitValue(QString()));
    controls(board).Degit[4]->setValue(DigitValue(u"12"));
    // The first field is the dialog's result, where 1 means accepted. The rest are the new
    // ZeroMode 1, Shift 0 and FillZero 3.
    scoped.dialogs.digitFormatAnswers.push_back({1, 1, 0, 3});

    // Goes through the cell widget's own mouse event, so the link from the cell to the board is
    // tested too. The next two tests call the handler directly.
    QTest::mouseDClick(controls(board).Degit[5], Qt::LeftButton);

    EXPECT_FALSE(panelEnabledWhileOpen);
    EXPECT_TRUE(panel.isEnabled());
    ASSERT_EQ(scoped.dialogs.digitFormatCalls.size(), 1u);
    for (int i = 1; i <= 24; ++i) {
        const M_Degit* cell = controls(board).Degit[size_t(i)];
        EXPECT_EQ(cell->ZeroMode(), 1);
        EXPECT_EQ(cell->FillZero(), 3);
        EXPECT_EQ(cell->Shift(), 0);
    }
    // The value is still the integer 10; only its drawing gains the leading zero.
    EXPECT_EQ(controls(board).Degit[1]->Value(), DigitValue(int16_t(10)));
    EXPECT_EQ(controls(board).Degit[3]->Value(), DigitValue(QString()));
    EXPECT_EQ(controls(board).Degit[4]->Value(), DigitValue(u"12"));
    // Redrawn under the new format: cell 1 shows 010, the same as a cell given 010 directly.
    M_Degit reference;
    // The reference must have the same digit count, size and style as a board cell, or the two
    // surfaces would differ for reasons other than the text.
    reference.setKeta(3);
    reference.setDegitSize(2);
    reference.setDegitStyle(1);
    reference.setValue(DigitValue(u"010"));
    EXPECT_EQ(controls(board).Degit[1]->surface(), reference.surface());
}

// The clicked cell keeps what the dialog set even when the result is not 1; that result only
// decides whether the other cells follow. Here cell 7 ends with ZeroMode 1 and cell 8 stays at 0.
TEST(Form1, CancelledDigitSettingsChangeOnlyTheClickedCell) {
    ScopedDialogs scoped;
    Form1 board;
    QWidget panel;
    board.setOperationPanel(&panel);
    scoped.dialogs.digitFormatAnswers.push_back({2, 1, 1, 1});  // any result but 1
    board.onDegitDblClick(7);
    EXPECT_EQ(controls(board).Degit[7]->ZeroMode(), 1);
    EXPECT_EQ(controls(board).Degit[8]->ZeroMode(), 0);
    EXPECT_TRUE(panel.isEnabled());
}

// A cell with UserSet off ignores the double click, so no dialog is requested and the operation
// panel stays usable.
TEST(Form1, CellWithoutUserSetOpensNothing) {
    ScopedDialogs scoped;
    Form1 board;
    QWidget panel;
    board.setOperationPanel(&panel);
    bool panelDisabled = false;
    scoped.dialogs.whileOpen = [&] { panelDisabled = !panel.isEnabled(); };
    controls(board).Degit[2]->setUserSet(false);
    board.onDegitDblClick(2);
    EXPECT_TRUE(scoped.dialogs.digitFormatCalls.empty());
    EXPECT_FALSE(panelDisabled);
    EXPECT_TRUE(panel.isEnabled());
}

// A window move may start only from a left press on the bare board. The recorder lists the windows
// for which a move was requested, so an empty list means the press was ignored.
TEST(Form1, DragsOnlyWithTheLeftButtonOnItsOwnSurface) {
    RecordingWindowSystem windows;
    Form1 board;
    board.show();
    QTest::mousePress(&board, Qt::RightButton, {}, QPoint(5, 120));
    EXPECT_TRUE(windows.moves.empty());
    // This press is delivered to the board itself, at a point that label 1 covers, and must still
    // not start a move.
    QTest::mousePress(&board, Qt::LeftButton, {},
                      controls(board).lblSeiriNum[1]->geometry().center());
    EXPECT_TRUE(windows.moves.empty());
    // A press on a cell must not reach the board as a drag, although Qt passes unaccepted mouse
    // events on to the parent.
    QTest::mousePress(controls(board).Degit[1], Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_TRUE(windows.moves.empty());
    // x = 5 lies left of the stop-name strip, which begins at 34, so this point is bare board.
    QTest::mousePress(&board, Qt::LeftButton, {}, QPoint(5, 120));
    ASSERT_EQ(windows.moves.size(), 1u);
    EXPECT_EQ(windows.moves[0], &board);
}

// Where no window manager takes the move request (none runs, or it lacks the request), the
// board follows the pointer itself while the left button is held on its own surface.
TEST(Form1, DragsItselfWhereTheWindowManagerCannotMoveIt) {
    RecordingWindowSystem windows;
    // The recorder still notes the request but reports that it was not taken, which sends the
    // board to its own dragging.
    windows.systemMoves = false;
    Form1 board;
    board.move(100, 50);
    board.show();
    // The position is read only after the window is exposed, since showing a window may move it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&board));
    const QPoint start = board.pos();
    const QPoint grip(5, 120);
    QTest::mousePress(&board, Qt::LeftButton, {}, grip);
    ASSERT_EQ(windows.moves.size(), 1u);
    // The pointer moves 30 right and 20 down, in two steps; the board follows.
    for (const QPoint by : {QPoint(10, 5), QPoint(30, 20)}) {
        // mapToGlobal(grip) shifts with the board, so the part already travelled is subtracted. In
        // the second step the board stands at start + (10, 5), the remaining (20, 15) is added,
        // and the pointer ends (30, 20) from where it was pressed.
        QMouseEvent move(QEvent::MouseMove, QPointF(grip),
                         QPointF(board.mapToGlobal(grip) + (start + by - board.pos())),
                         Qt::NoButton, Qt::LeftButton, {});
        // sendEvent delivers at once, so the new position can be read on the next line.
        QApplication::sendEvent(&board, &move);
        EXPECT_EQ(board.pos(), start + by);
    }
    QTest::mouseRelease(&board, Qt::LeftButton, {}, grip);
    const QPoint released = board.pos();
    QMouseEvent after(QEvent::MouseMove, QPointF(grip),
                      QPointF(board.mapToGlobal(grip) + QPoint(40, 40)), Qt::NoButton, Qt::NoButton,
                      {});
    QApplication::sendEvent(&board, &after);
    EXPECT_EQ(board.pos(), released);  // released: no longer follows

    // Where the window manager moves it, the board leaves the move to it.
    windows.systemMoves = true;
    QTest::mousePress(&board, Qt::LeftButton, {}, grip);
    QMouseEvent handedOver(QEvent::MouseMove, QPointF(grip),
                           QPointF(board.mapToGlobal(grip) + QPoint(40, 40)), Qt::NoButton,
                           Qt::LeftButton, {});
    QApplication::sendEvent(&board, &handedOver);
    EXPECT_EQ(board.pos(), released);
    QTest::mouseRelease(&board, Qt::LeftButton, {}, grip);
}

// The region spans the full 518 by 240 client area, but its corner pixel (0, 0) is cut off while
// (1, 1) is already inside.
TEST(Form1, WindowRegionIsTheRoundedClientRectangle) {
    RecordingWindowSystem windows;
    Form1 board;
    board.applyWindowRegion();
    ASSERT_EQ(windows.regions.size(), 1u);
    EXPECT_EQ(windows.regions[0].window, &board);
    EXPECT_EQ(windows.regions[0].region.boundingRect(), QRect(0, 0, 518, 240));
    EXPECT_FALSE(windows.regions[0].region.contains(QPoint(0, 0)));
    EXPECT_TRUE(windows.regions[0].region.contains(QPoint(1, 1)));
}

// Without the recorder the region reaches the real window, where Qt reports it as the mask. (517,
// 239) is the bottom right pixel of the window, cut like the top left one.
TEST(Form1, RealRegionMasksTheWindow) {
    Form1 board;
    board.applyWindowRegion();
    EXPECT_FALSE(board.mask().isEmpty());
    EXPECT_FALSE(board.mask().contains(QPoint(517, 239)));
}

// 1500 and 3000 twips are 100 and 200 pixels, and reading the place back must return the same
// twips.
TEST(Form1, FormInfoInTwips) {
    Form1 board;
    board.SetFormInfo({1500, 3000});
    EXPECT_EQ(board.pos(), QPoint(100, 200));
    const FormInfo info = board.GetFormInfo();
    EXPECT_EQ(info.BoardLeft, 1500);
    EXPECT_EQ(info.BoardTop, 3000);
}

// A stored place outside the screens must not leave the board out of reach. One coordinate far off
// is enough, as the first and third pairs show.
TEST(Form1, APlaceOffEveryScreenComesBackToItsTopLeftCorner) {
    Form1 board;
    const QPoint corner = board.screen()->geometry().topLeft();
    // Twips: the largest and smallest a file holds, and -90 000 pixels.
    for (const auto& [left, top] :
         {std::pair{INT32_MAX, 0}, std::pair{INT32_MIN, INT32_MIN}, std::pair{0, -90000 * 15}}) {
        // Moves the board away before each pair, so that finding it in the corner cannot be left
        // over from the round before.
        board.move(10, 20);
        board.SetFormInfo({left, top});
        EXPECT_EQ(board.pos(), corner) << left << ", " << top;
    }
}

// Asking for a running clock does not start the timer while the time cells are hidden. The tick is
// therefore called directly to see what it writes.
TEST(Form1, ClockStaysIdleWhileItsCellsAreHidden) {
    Form1 board;
    board.setClockRunning(true);
    EXPECT_FALSE(controls(board).Timer1->isActive());
    board.onClockTick();  // a tick still sets numbers, not texts
    EXPECT_EQ(controls(board).TimeDegit[0]->Value().kind(), DigitValue::Kind::Integer);
}

}  // namespace
