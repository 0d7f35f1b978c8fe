// The scroll of a long name, driven by a fake clock: every step and pause is counted in
// nominal time, none is waited for.
#include "widgets/stopname/chimeictl_b.h"

#include "fakescrollclock.h"
#include "platform/units.h"

#include <gtest/gtest.h>
#include <QSignalSpy>
#include <QTest>

namespace {

constexpr int64_t kStep = 500'000;  // ns: 2,000 steps a second
constexpr int64_t kMs = 1'000'000;
const QString kSevenCells = QStringLiteral("東京駅八重洲口");  // strip of 224 rows

class Scroll : public ::testing::Test {
protected:
    Scroll() {
        auto owned = std::make_unique<FakeScrollClock>();
        clock = owned.get();
        strip = std::make_unique<ChimeiCtl_B>(std::move(owned));
        strip->setSpeed(200);
    }

    int top() const { return strip->stripGeometry().top(); }
    // Past the first pause, to the moment the strip starts to rise.
    void skipFirstPause() { clock->advance(int64_t(strip->ScrollStartWait()) * kMs); }
    void steps(int n) { clock->advanceAndWake(n * kStep); }
    bool blank() const {
        const QRgb back = bgrToColor(strip->BackColor()).rgb();
        const QImage& s = strip->strip();
        for (int y = 0; y < s.height(); ++y)
            for (int x = 0; x < s.width(); ++x)
                if (s.pixel(x, y) != back) return false;
        return true;
    }

    FakeScrollClock* clock = nullptr;
    std::unique_ptr<ChimeiCtl_B> strip;
};

TEST_F(Scroll, SetChimeiReturnsAtOnceWithTheStripBelowTheWindow) {
    strip->SetChimei(kSevenCells);
    EXPECT_TRUE(strip->isScrolling());
    EXPECT_TRUE(clock->armed());
    EXPECT_EQ(strip->stripGeometry(), QRect(0, 192, 37, 224));
}

TEST_F(Scroll, TheFirstPauseLastsScrollStartWait) {
    strip->SetChimei(kSevenCells);
    clock->advance(1499 * kMs);
    steps(1);
    EXPECT_EQ(top(), 192);
    clock->advance(kMs / 2);  // the pause has ended; the pass starts at that moment
    steps(1);
    EXPECT_EQ(top(), 191);
}

struct SpeedCase {
    int16_t speed;
    int steps;
    int top;
};

class Speeds : public Scroll, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(Speeds, EachStepMovesSpeedOver200Pixels) {
    strip->setSpeed(GetParam().speed);
    strip->SetChimei(kSevenCells);
    skipFirstPause();
    steps(GetParam().steps);
    EXPECT_EQ(top(), GetParam().top);
}

INSTANTIATE_TEST_SUITE_P(Table, Speeds,
                         ::testing::Values(SpeedCase{200, 1, 191}, SpeedCase{200, 5, 187},
                                           SpeedCase{2000, 1, 182}, SpeedCase{2000, 4, 152},
                                           SpeedCase{5, 40, 191}, SpeedCase{5, 2000, 142}));

TEST_F(Scroll, FramesCatchUpOnTheElapsedTime) {
    // Wake-ups come once a frame; the strip moves by the steps due since the last one.
    strip->setSpeed(5);
    strip->SetChimei(kSevenCells);
    skipFirstPause();
    clock->advance(1000 * kMs);  // one second at 2,000 steps: 50 pixels
    EXPECT_EQ(top(), 142);
}

TEST_F(Scroll, SpeedZeroBecomesOneThroughItsSetter) {
    strip->setSpeed(0);
    strip->SetChimei(kSevenCells);
    QSignalSpy spy(strip.get(), &ChimeiCtl_B::propertyChanged);
    skipFirstPause();
    EXPECT_EQ(strip->Speed(), 1);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toString(), u"Speed");
    steps(200);
    EXPECT_EQ(top(), 191);
}

TEST_F(Scroll, ASpeedChangeActsAtTheNextStep) {
    strip->SetChimei(kSevenCells);
    skipFirstPause();
    steps(2);
    strip->setSpeed(2000);
    steps(1);
    EXPECT_EQ(top(), 180);
}

TEST_F(Scroll, WrapsWhenTheBottomPassesMinusTheWindowHeight) {
    strip->SetChimei(kSevenCells);
    skipFirstPause();
    // 192 + 224 + 192 rows at one a step: the last step before the wrap shows -415 ...
    steps(607);
    EXPECT_EQ(top(), -415);
    EXPECT_EQ(top() + 224, -191);
    // ... and the next brings the bottom to -192: back below the window, then the pause.
    steps(1);
    EXPECT_EQ(top(), 192);
    clock->advance(1499 * kMs);
    steps(0);
    EXPECT_EQ(top(), 192);
    clock->advance(kMs);
    steps(1);
    EXPECT_EQ(top(), 191);
    EXPECT_TRUE(strip->isScrolling());
}

TEST_F(Scroll, TheWrapFollowsTheWindowHeight) {
    strip->setAppearance(0);  // window 185 high
    strip->SetChimei(kSevenCells);
    EXPECT_EQ(top(), 185);
    skipFirstPause();
    steps(593);
    EXPECT_EQ(top(), 185 - 593);
    steps(1);
    EXPECT_EQ(top(), 185);
}

TEST_F(Scroll, AWaitChangeActsFromTheNextPause) {
    strip->SetChimei(kSevenCells);
    skipFirstPause();
    steps(10);
    strip->setScrollStartWait(200);
    steps(598);  // wrapped
    ASSERT_EQ(top(), 192);
    clock->advance(199 * kMs);
    steps(0);
    EXPECT_EQ(top(), 192);
    clock->advance(kMs);
    steps(1);
    EXPECT_EQ(top(), 191);
}

TEST_F(Scroll, NoWaitMeansNoPause) {
    strip->setScrollStartWait(0);
    strip->SetChimei(kSevenCells);
    steps(1);
    EXPECT_EQ(top(), 191);
    steps(607);  // wrapped, and rising again at once
    steps(3);
    EXPECT_EQ(top(), 189);
}

TEST_F(Scroll, AShortNameEndsTheScrollAtTopZero) {
    strip->SetChimei(kSevenCells);
    skipFirstPause();
    steps(100);
    ASSERT_EQ(top(), 92);
    strip->SetChimei(QStringLiteral("駅前"));
    EXPECT_FALSE(strip->isScrolling());
    EXPECT_FALSE(clock->armed());
    EXPECT_EQ(strip->stripGeometry(), QRect(0, 0, 37, 192));
    clock->advance(10'000 * kMs);
    EXPECT_EQ(top(), 0);
    EXPECT_FALSE(blank());
}

TEST_F(Scroll, AShortNameDuringAPauseEndsTheScrollToo) {
    strip->SetChimei(kSevenCells);
    clock->advance(700 * kMs);  // in the first pause
    strip->SetChimei(QStringLiteral("駅"));
    clock->advance(5'000 * kMs);
    EXPECT_EQ(top(), 0);
    EXPECT_FALSE(strip->isScrolling());
}

TEST_F(Scroll, TheEmptyTextBlanksTheStripButLeavesItMoving) {
    strip->SetChimei(kSevenCells);
    skipFirstPause();
    steps(100);
    strip->SetChimei(QString());
    EXPECT_TRUE(blank());
    EXPECT_TRUE(strip->isScrolling());
    EXPECT_EQ(top(), 0);
    steps(1);
    EXPECT_EQ(top(), 91);  // the scroll goes on from where it was
    EXPECT_EQ(strip->stripGeometry().height(), 224);
    // ... until a name that does not scroll arrives.
    strip->SetChimei(QStringLiteral("駅"));
    EXPECT_FALSE(strip->isScrolling());
    EXPECT_EQ(top(), 0);
}

TEST_F(Scroll, ANewLongNameTakesOverTheScroll) {
    strip->SetChimei(kSevenCells);
    skipFirstPause();
    steps(300);
    strip->SetChimei(QStringLiteral("東京駅八重洲口前広場"));  // ten cells
    EXPECT_EQ(strip->stripGeometry(), QRect(0, 192, 37, 320));
    clock->advance(1499 * kMs);
    steps(0);
    EXPECT_EQ(top(), 192);  // its own first pause
    clock->advance(kMs);
    steps(1);
    EXPECT_EQ(top(), 191);
    // It wraps after its own pass: 192 + 320 + 192 rows.
    steps(703);
    EXPECT_EQ(top(), 192);
    // A short name still ends it: nothing is left running underneath.
    strip->SetChimei(QStringLiteral("駅"));
    EXPECT_FALSE(clock->armed());
    clock->advance(10'000 * kMs);
    EXPECT_EQ(top(), 0);
}

TEST_F(Scroll, AStallIsNotMadeUpInOneJump) {
    strip->SetChimei(kSevenCells);
    skipFirstPause();
    steps(2);
    clock->stall(3'000 * kMs);  // the thread was busy for three seconds
    steps(0);
    // At most a tenth of a second's steps: the strip goes on from where it stood.
    EXPECT_EQ(top(), 190 - 200);
}

TEST_F(Scroll, TheScrollingStripShowsInTheWindow) {
    strip->SetChimei(kSevenCells);
    skipFirstPause();
    steps(150);
    ASSERT_EQ(top(), 42);
    const QImage shown = strip->grab().toImage();
    const QRgb back = bgrToColor(strip->BackColor()).rgb();
    for (int y = 0; y < 192; ++y)
        for (int x = 0; x < 35; ++x) {
            const QRgb expected = y >= 42 ? strip->strip().pixel(x, y - 42) : back;
            ASSERT_EQ(shown.pixel(x, y), expected) << x << "," << y;
        }
}

TEST(ScrollRealClock, TheStripMovesOnTheEventLoop) {
    // Only that the real clock wakes the scroll; speeds are the fake clock's business.
    ChimeiCtl_B strip;
    strip.setScrollStartWait(0);
    strip.setSpeed(2000);
    strip.SetChimei(kSevenCells);
    EXPECT_TRUE(QTest::qWaitFor([&] { return strip.stripGeometry().top() < 192; }, 5000));
}

TEST(ScrollRealClock, DestroyingTheWidgetEndsTheScroll) {
    auto strip = std::make_unique<ChimeiCtl_B>();
    strip->setScrollStartWait(0);
    strip->SetChimei(kSevenCells);
    QPointer<ChimeiCtl_B> watch(strip.get());
    strip.reset();
    QCoreApplication::processEvents();
    EXPECT_TRUE(watch.isNull());
}

}  // namespace
