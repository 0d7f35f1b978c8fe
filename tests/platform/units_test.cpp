/*
 * Checks the unit and colour conversions against tables of known pairs. Lengths are tested from
 * twips to pixels, while colours must survive the conversion in both directions.
 */
#include "platform/units.h"

#include <gtest/gtest.h>

namespace {

struct TwipsCase {
    int twips, pixels;
};
class Twips : public ::testing::TestWithParam<TwipsCase> {};

TEST_P(Twips, ToPixelsRoundsToNearest) {
    EXPECT_EQ(twipsToPixels(GetParam().twips), GetParam().pixels);
}

// At 15 twips a pixel, 2802 / 15 = 186.8 goes up to 187 and 4686 / 15 = 312.4 goes down to 312.
INSTANTIATE_TEST_SUITE_P(Table, Twips,
                         ::testing::Values(TwipsCase{0, 0}, TwipsCase{15, 1}, TwipsCase{7770, 518},
                                           TwipsCase{2802, 187}, TwipsCase{4686, 312},
                                           TwipsCase{-15, -1}));

struct ColorCase {
    int32_t bgr;
    QColor color;
};
class Colors : public ::testing::TestWithParam<ColorCase> {};

TEST_P(Colors, ConvertBothWays) {
    EXPECT_EQ(bgrToColor(GetParam().bgr), GetParam().color);
    EXPECT_EQ(colorToBgr(GetParam().color), GetParam().bgr);
}

// Red is the lowest byte: 0x0080C0FF splits into FF red, C0 green and 80 blue, giving (255, 192,
// 128).
INSTANTIATE_TEST_SUITE_P(Table, Colors,
                         ::testing::Values(ColorCase{0x0080C0FF, QColor(255, 192, 128)},
                                           ColorCase{0x00C0FFC0, QColor(192, 255, 192)},
                                           ColorCase{0x000000FF, QColor(255, 0, 0)},
                                           ColorCase{0x00FF0000, QColor(0, 0, 255)},
                                           ColorCase{0x00FFFFFF, QColor(255, 255, 255)}));

}  // namespace
