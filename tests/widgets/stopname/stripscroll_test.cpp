/*
 * Checks the two halves of a scroll without a window or a timer. StripScroll moves the top of a
 * strip step by step and reports when a pass ends and the strip starts again below the window.
 * StepPacer turns times given in nanoseconds into a number of due steps; the caller asks for that
 * number and then confirms it with take.
 */
#include "widgets/stopname/stripscroll.h"
#include "widgets/stopname/steppacer.h"

#include <gtest/gtest.h>

namespace {

struct StepCase {
    int16_t speed;
    int steps;
    double top;  // from 192
};

class Steps : public ::testing::TestWithParam<StepCase> {};

// Speed 2000 moves 10 pixels a step, so three steps go from 192 to 162. No run in the table covers
// a whole pass, so step must return false throughout. The tolerance is needed because 5 / 200 =
// 0.025 has no exact binary form.
TEST_P(Steps, MoveSpeedOver200PixelsEach) {
    StripScroll scroll;
    scroll.begin(192);
    EXPECT_DOUBLE_EQ(scroll.top(), 192);
    for (int k = 0; k < GetParam().steps; ++k)
        ASSERT_FALSE(scroll.step(GetParam().speed, 192, 224));
    EXPECT_NEAR(scroll.top(), GetParam().top, 1e-9);
}

// Speed 0 leaves the strip in place, and a negative speed moves it down: two steps of -200 go from
// 192 to 194.
INSTANTIATE_TEST_SUITE_P(Table, Steps,
                         ::testing::Values(StepCase{200, 1, 191}, StepCase{200, 10, 182},
                                           StepCase{2000, 1, 182}, StepCase{2000, 3, 162},
                                           StepCase{5, 40, 191}, StepCase{1, 200, 191},
                                           StepCase{0, 50, 192}, StepCase{-200, 2, 194}));

struct WrapCase {
    int16_t speed;
    int windowHeight;
    int stripHeight;
    int stepsToWrap;
};

class Wraps : public ::testing::TestWithParam<WrapCase> {};

TEST_P(Wraps, WhenTheBottomIsAWindowHeightAboveTheTop) {
    const WrapCase c = GetParam();
    StripScroll scroll;
    scroll.begin(c.windowHeight);
    // Stops one step short of the wrap. With speed 200, window 192 and strip 224, step 607 leaves
    // the top at -415 and the bottom at -191; step 608 brings the bottom to -192 and wraps.
    for (int k = 1; k < c.stepsToWrap; ++k) {
        ASSERT_FALSE(scroll.step(c.speed, c.windowHeight, c.stripHeight)) << k;
        ASSERT_GT(scroll.top() + c.stripHeight, -c.windowHeight);
    }
    EXPECT_TRUE(scroll.step(c.speed, c.windowHeight, c.stripHeight));
    // Overshoot is dropped: at speed 2000, step 61 would pass the limit of -416 by 2 pixels, yet
    // the top is exactly the window height again.
    EXPECT_DOUBLE_EQ(scroll.top(), c.windowHeight);  // back below the window
    EXPECT_EQ(scroll.shownTop(), c.windowHeight);
}

// One pass covers 2 × window height + strip height.
INSTANTIATE_TEST_SUITE_P(Table, Wraps,
                         ::testing::Values(WrapCase{200, 192, 224, 608},
                                           WrapCase{2000, 192, 224, 61},
                                           WrapCase{200, 185, 224, 594},
                                           WrapCase{200, 192, 640, 1024},
                                           WrapCase{400, 192, 224, 304}));

TEST(StripScroll, ShownAtTheNearestWholePixel) {
    StripScroll scroll;
    scroll.begin(192);
    // Twelve steps of 0.025 make 0.3 pixel. The second dozen goes on from 191.7, not from the
    // rounded 192.
    for (int k = 0; k < 12; ++k) scroll.step(5, 192, 224);  // 191.7
    EXPECT_EQ(scroll.shownTop(), 192);
    for (int k = 0; k < 12; ++k) scroll.step(5, 192, 224);  // 191.4
    EXPECT_EQ(scroll.shownTop(), 191);
}

// Nothing is taken between these calls, so each answer counts from the restart: 16 ms at 0.5 ms a
// step is 32.
TEST(StepPacer, TwoThousandStepsASecond) {
    StepPacer pacer;
    pacer.restart(0);
    EXPECT_EQ(pacer.dueSteps(0), 0);
    EXPECT_EQ(pacer.dueSteps(499'999), 0);
    EXPECT_EQ(pacer.dueSteps(500'000), 1);
    EXPECT_EQ(pacer.dueSteps(16'000'000), 32);
    EXPECT_EQ(pacer.dueSteps(1'000'000'000 / 20), 100);
}

TEST(StepPacer, KeepsTheRemainderForTheNextFrame) {
    StepPacer pacer;
    pacer.restart(0);
    int taken = 0;
    // Frames 16.7 ms apart for one second: 2,000 steps in all, none lost to rounding.
    for (int frame = 1; frame <= 60; ++frame) {
        // Worked out from the frame number, so frame 60 falls exactly on one second. Frame 1 at
        // 16,666,666 ns has 33 steps due and 166,666 ns left over; by frame 3, at 50 ms, the
        // remainders add a step and 34 are due.
        const int64_t now = int64_t(frame) * 1'000'000'000 / 60;
        const int due = pacer.dueSteps(now);
        pacer.take(due);
        taken += due;
    }
    EXPECT_EQ(taken, 2000);
    EXPECT_EQ(pacer.lastStepNs(), 1'000'000'000);
}

TEST(StepPacer, ALongStallIsNotMadeUp) {
    StepPacer pacer;
    pacer.restart(0);
    // Three seconds would hold 6,000 steps, but the answer is cut to the catch-up limit. Once
    // those are taken, the last step stands at the present, so the rest of the stall does not come
    // due later.
    const int due = pacer.dueSteps(3'000'000'000);
    EXPECT_EQ(due, int(StepPacer::kMaxCatchUpNs / StepPacer::kStepNs));
    pacer.take(due);
    EXPECT_EQ(pacer.lastStepNs(), 3'000'000'000);
}

}  // namespace
