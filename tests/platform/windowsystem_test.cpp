/*
 * Checks which pixels a rounded rectangle's region holds, for very small and for large corners.
 */
#include "platform/windowsystem.h"

#include <gtest/gtest.h>

namespace {

TEST(RoundRectRegion, SmallCornersLeaveOutOnlyTheCornerPixels) {
    const QRegion region = roundRectRegion(0, 0, 518, 240, 2, 2);
    EXPECT_EQ(region.boundingRect(), QRect(0, 0, 518, 240));
    // The last column is 518 - 1 = 517 and the last row 240 - 1 = 239. Their direct neighbours
    // must stay inside.
    for (const QPoint corner : {QPoint(0, 0), QPoint(517, 0), QPoint(0, 239), QPoint(517, 239)})
        EXPECT_FALSE(region.contains(corner)) << corner.x() << "," << corner.y();
    for (const QPoint inside :
         {QPoint(1, 0), QPoint(0, 1), QPoint(516, 0), QPoint(517, 238), QPoint(259, 120)})
        EXPECT_TRUE(region.contains(inside)) << inside.x() << "," << inside.y();
}

TEST(RoundRectRegion, LargeCornersAreRounded) {
    const QRegion region = roundRectRegion(0, 0, 100, 50, 20, 20);
    // Near the corner but not on it, so cutting off single corner pixels would not be enough.
    EXPECT_FALSE(region.contains(QPoint(1, 1)));
    EXPECT_TRUE(region.contains(QPoint(50, 0)));
    EXPECT_TRUE(region.contains(QPoint(50, 25)));
}

}  // namespace
