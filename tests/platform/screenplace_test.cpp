/*
 * Checks two placing functions against tables of screen layouts. placeOnScreen takes a top-left
 * point, a frame size, the screens and a corner: a frame that the screens together cover stays
 * where it is, and another goes into the asked corner of a screen. placeWidened takes a narrow and
 * a wide size and moves the place left as far as the wide one needs. With no screens, both give
 * the place back unchanged.
 */
#include "platform/screenplace.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

const QSize kBoard(518, 240);
const QSize kPanel(600, 330);
// Expected corners follow from the sizes: kPanel at the bottom-right of this screen stands at 1280
// - 600 = 680 and 800 - 330 = 470.
const QRect kOne(0, 0, 1280, 800);
// A second screen to the right of the first, lower and smaller; one above-left of the first.
const QRect kRight(1280, 200, 1024, 600);
// Covers x from -1920 to -1 and y from -1080 to -1, so negative places are valid ones here and
// must not be taken for off-screen.
const QRect kAboveLeft(-1920, -1080, 1920, 1080);

struct PlaceCase {
    const char* what;
    QPoint place;
    QSize frame;
    QList<QRect> screens;
    // Matters when the frame has to move; a place that is kept ignores it.
    ScreenCorner corner;
    QPoint expected;
};

class Places : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(Places, OnTheScreens) {
    const PlaceCase& c = GetParam();
    EXPECT_EQ(placeOnScreen(c.place, c.frame, c.screens, c.corner), c.expected) << c.what;
}

using C = ScreenCorner;

// The seam rows show that coverage is judged over the screens together. kBoard at (1000, 300) has
// 280 columns on kOne and 238 on kRight, and stays. At (1000, 100) its right part lies above y =
// 200, where kRight begins, so it goes to a corner. Rows with INT_MAX and INT_MIN need sums of
// place and size that do not overflow. A frame larger than the screen gets the screen's top-left
// even when BottomRight is asked.
INSTANTIATE_TEST_SUITE_P(
    Table, Places,
    ::testing::Values(
        PlaceCase{"wholly on the screen", {100, 50}, kBoard, {kOne}, C::TopLeft, {100, 50}},
        PlaceCase{"in the very corners", {0, 0}, kBoard, {kOne}, C::TopLeft, {0, 0}},
        PlaceCase{"bottom-right exactly", {680, 470}, kPanel, {kOne}, C::BottomRight, {680, 470}},
        PlaceCase{"one pixel over the right edge",
                  {681, 470},
                  kPanel,
                  {kOne},
                  C::BottomRight,
                  {680, 470}},
        PlaceCase{"one pixel over the top", {100, -1}, kBoard, {kOne}, C::TopLeft, {0, 0}},
        PlaceCase{"far out to the right", {INT_MAX / 15, 0}, kBoard, {kOne}, C::TopLeft, {0, 0}},
        PlaceCase{
            "the largest place", {INT_MAX, INT_MAX}, kPanel, {kOne}, C::BottomRight, {680, 470}},
        PlaceCase{"the smallest place", {INT_MIN, INT_MIN}, kBoard, {kOne}, C::TopLeft, {0, 0}},
        PlaceCase{
            "far out up and left", {-90000, -90000}, kPanel, {kOne}, C::BottomRight, {680, 470}},
        PlaceCase{"across two screens side by side",
                  {1000, 300},
                  kBoard,
                  {kOne, kRight},
                  C::TopLeft,
                  {1000, 300}},
        PlaceCase{"across the seam, partly above the right screen",
                  {1000, 100},
                  kBoard,
                  {kOne, kRight},
                  C::TopLeft,
                  {0, 0}},
        PlaceCase{"mostly on the right screen, over its bottom",
                  {1400, 700},
                  kBoard,
                  {kOne, kRight},
                  C::TopLeft,
                  {1280, 200}},
        PlaceCase{"beyond the right screen",
                  {90000, 500},
                  kPanel,
                  {kOne, kRight},
                  C::BottomRight,
                  {1704, 470}},
        PlaceCase{"beyond the screen above-left",
                  {-90000, -90000},
                  kPanel,
                  {kOne, kRight, kAboveLeft},
                  C::BottomRight,
                  {-600, -330}},
        PlaceCase{"below the first screen, nearest to it",
                  {200, 90000},
                  kBoard,
                  {kOne, kRight, kAboveLeft},
                  C::TopLeft,
                  {0, 0}},
        PlaceCase{"larger than the screen: its top-left on it",
                  {50, 50},
                  QSize(1400, 900),
                  {kOne},
                  C::BottomRight,
                  {0, 0}},
        PlaceCase{"no screens: kept", {-90000, 5}, kBoard, {}, C::TopLeft, {-90000, 5}}));

// The operation panel's frame folded and with its preview unfolded, under a window manager
// that draws a title bar.
const QSize kFolded(359, 198);
// Same height as kFolded, so unfolding changes the right edge alone. On kOne the last fitting x is
// 1280 - 359 = 921 folded and 1280 - 600 = 680 unfolded; the last y is 800 - 198 = 602 for both.
const QSize kUnfolded(600, 198);

struct WidenedCase {
    const char* what;
    QPoint place;
    QList<QRect> screens;
    QPoint expected;
};

class WidenedPlaces : public ::testing::TestWithParam<WidenedCase> {};

TEST_P(WidenedPlaces, JudgedByTheWideFrame) {
    const WidenedCase& c = GetParam();
    EXPECT_EQ(placeWidened(c.place, kFolded, kUnfolded, c.screens), c.expected) << c.what;
}

// At (900, 500) the folded frame ends at 1259 and fits, but the wide one would end at 1500, so x
// becomes 680 and y stays. On kRight the limit is 1280 + 1024 - 600 = 1704. On a screen 500 wide
// the same sum gives -100, and the left edge wins with 0.
INSTANTIATE_TEST_SUITE_P(
    Table, WidenedPlaces,
    ::testing::Values(
        WidenedCase{"the wide frame fits: kept", {600, 500}, {kOne}, {600, 500}},
        WidenedCase{"the wide frame in the very corner: kept", {680, 602}, {kOne}, {680, 602}},
        WidenedCase{"only the narrow frame fits: steps left", {900, 500}, {kOne}, {680, 500}},
        WidenedCase{
            "folded in the corner: steps left as far as needed", {921, 602}, {kOne}, {680, 602}},
        WidenedCase{"kept on a 1920-wide screen, past a 1280-wide one's edge",
                    {1320, 602},
                    {kOne},
                    {680, 602}},
        WidenedCase{
            "off every screen: the corner for the wide size", {-90000, -90000}, {kOne}, {680, 602}},
        WidenedCase{"the largest place", {INT_MAX, INT_MAX}, {kOne}, {680, 602}},
        WidenedCase{
            "across the seam of two screens: kept", {1000, 300}, {kOne, kRight}, {1000, 300}},
        WidenedCase{
            "on the right screen, past its right edge", {1800, 400}, {kOne, kRight}, {1704, 400}},
        WidenedCase{"on the screen above-left, past its right edge into no screen",
                    {-500, -300},
                    {kOne, kRight, kAboveLeft},
                    {-600, -300}},
        WidenedCase{"a screen narrower than the wide frame: its left edge",
                    {100, 300},
                    {QRect(0, 0, 500, 800)},
                    {0, 300}},
        WidenedCase{"no screens: kept", {5000, 5}, {}, {5000, 5}}));

}  // namespace
