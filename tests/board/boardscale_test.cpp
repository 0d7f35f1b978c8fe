/*
 * Checks the arithmetic that places the 518 × 240 board at other sizes, without opening a window.
 * Tables feed percentages, monitor sizes and rectangles to boardscale and compare whole results,
 * so a rounding change shows as a difference of one pixel. The zoom tests use placedSize, placed
 * and fitInto to work out what they expect of the real board, so an error here would reach them
 * too.
 */
#include "board/boardscale.h"

#include <gtest/gtest.h>

namespace {

TEST(BoardScale, StepsWalkUpAndDownAndStopAtTheirEnds) {
    struct Case {
        int from, up, down;
    };
    // Values that are no step move to a neighbouring one: 125 goes up to 150 and down to 100.
    // Outside the range both directions meet at the nearest end, so 50 gives 100 and 999 gives
    // 400.
    const Case cases[] = {
        {100, 150, 100}, {150, 200, 100}, {200, 300, 150}, {300, 400, 200},
        {400, 400, 300}, {125, 150, 100}, {50, 100, 100},  {999, 400, 400},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(boardscale::stepUp(c.from), c.up) << c.from;
        EXPECT_EQ(boardscale::stepDown(c.from), c.down) << c.from;
    }
    for (int p : {100, 150, 200, 300, 400}) EXPECT_TRUE(boardscale::isStep(p));
    for (int p : {0, 99, 125, 250, 401, -100}) EXPECT_FALSE(boardscale::isStep(p));
}

// On a monitor the walk skips every step whose board would not fit it.
TEST(BoardScale, StepsOnAMonitorSkipBoardsThatWouldNotFit) {
    struct Case {
        QSize room;
        int from, up, down;
    };
    // From 400 on 1280 × 800, stepping down passes 300 (1554 wide) and lands on 200 (1036 wide).
    // 100 is the floor even where it does not fit.
    const Case cases[] = {
        {{1920, 1080}, 200, 300, 150}, {{1920, 1080}, 300, 300, 200},  // 400 % is 2072 wide
        {{1920, 1080}, 400, 400, 300}, {{2072, 960}, 300, 400, 200},   // 400 % just fits
        {{2071, 960}, 300, 300, 200},  {{1280, 800}, 150, 200, 100},
        {{1280, 800}, 200, 200, 150},  {{1280, 800}, 400, 400, 200},  // too large: steps down
        {{800, 600}, 100, 150, 100},   {{800, 600}, 300, 300, 150},
        {{500, 200}, 100, 100, 100},   {{500, 200}, 200, 200, 100},  // not even 100 % fits
        {{3000, 1500}, 300, 400, 200}, {{}, 300, 400, 200},          // the last: no monitor known
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.room.width()) + "x" + std::to_string(c.room.height()) +
                     " from " + std::to_string(c.from));
        EXPECT_EQ(boardscale::stepUp(c.from, {518, 240}, c.room), c.up);
        EXPECT_EQ(boardscale::stepDown(c.from, {518, 240}, c.room), c.down);
    }
}

TEST(BoardScale, PlacesRoundCornersSoNeighboursKeepTheirGaps) {
    struct Case {
        QRect logical;
        double scale;
        QPoint offset;
        QRect placed;
    };
    // Both corners are rounded and the size is their difference. At 1.5 the left edge 124 becomes
    // 186 and the right edge 181 becomes 271.5, so 272, which makes the width 86.
    const Case cases[] = {
        {{124, 40, 57, 29}, 1.0, {}, {124, 40, 57, 29}},
        {{124, 40, 57, 29}, 1.5, {}, {186, 60, 86, 44}},
        {{187, 40, 57, 29}, 1.5, {}, {281, 60, 85, 44}},  // 366 - 281: the corner decides
        {{34, 23, 35, 192}, 2.0, {}, {68, 46, 70, 384}},
        {{0, 0, 518, 240}, 3.0, {0, 60}, {0, 60, 1554, 720}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(boardscale::placed(c.logical, c.scale, c.offset), c.placed) << c.scale;
    // Neighbours that touch at 1× touch at every scale.
    for (double s : {1.5, 2.0, 3.0, 3.7066}) {
        const QRect a = boardscale::placed({124, 40, 57, 29}, s);
        const QRect b = boardscale::placed({181, 40, 6, 29}, s);
        EXPECT_EQ(a.right() + 1, b.left()) << s;
    }
}

TEST(BoardScale, FullScreenFitsTheBoardCentredWithItsProportions) {
    struct Case {
        QRect monitor;
        QRect board;
    };
    // The tighter side sets the scale: 1920 / 518 is 3.7066, so the height is 890 and (1200 - 890)
    // / 2 leaves 155 above. The monitor's own origin is added, which may be negative.
    const Case cases[] = {
        {{0, 0, 1920, 1200}, {0, 155, 1920, 890}},
        {{1920, 0, 1280, 1024}, {1920, 215, 1280, 593}},
        {{0, 0, 518, 240}, {0, 0, 518, 240}},
        {{0, 0, 518, 1000}, {0, 380, 518, 240}},
        {{0, -1080, 3000, 1080}, {334, -1080, 2331, 1080}},
    };
    for (const Case& c : cases) {
        const boardscale::Fit fit = boardscale::fitInto({518, 240}, c.monitor);
        EXPECT_EQ(fit.board, c.board) << c.monitor.width() << "x" << c.monitor.height();
        EXPECT_TRUE(c.monitor.contains(fit.board));
        EXPECT_NEAR(fit.board.width() / 518.0, fit.board.height() / 240.0, 0.005);
    }
}

TEST(BoardScale, CornerEllipseGrowsFromTwoPixels) {
    EXPECT_EQ(boardscale::cornerEllipse(1.0), 2);
    EXPECT_EQ(boardscale::cornerEllipse(1.5), 3);
    EXPECT_EQ(boardscale::cornerEllipse(4.0), 8);
}

}  // namespace
