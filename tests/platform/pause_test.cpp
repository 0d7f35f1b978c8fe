#include "platform/pause.h"

#include <gtest/gtest.h>
#include <qpa/qwindowsysteminterface.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace {

TEST(PauseWithoutInput, LastsItsTimeWhileTimersRun) {
    bool fired = false;
    QTimer::singleShot(20, [&] { fired = true; });
    QElapsedTimer clock;
    clock.start();
    pauseWithoutInput(100);
    EXPECT_GE(clock.elapsed(), 100);
    EXPECT_TRUE(fired);
}

TEST(PauseWithoutInput, ZeroRunsNoEvent) {
    bool fired = false;
    QTimer::singleShot(0, [&] { fired = true; });
    pauseWithoutInput(0);
    EXPECT_FALSE(fired);
    QCoreApplication::processEvents();
    EXPECT_TRUE(fired);
}

class Probe final : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

// Watches the window itself, so the count does not depend on which widget has the focus.
class KeyCounter final : public QObject {
public:
    int keys = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) ++keys;
        return false;
    }
};

TEST(PauseWithoutInput, RepaintsButHoldsUserInputUntilAfterwards) {
    Probe probe;
    probe.resize(40, 40);
    probe.show();
    QCoreApplication::processEvents();
    ASSERT_NE(probe.windowHandle(), nullptr);
    KeyCounter counter;
    probe.windowHandle()->installEventFilter(&counter);
    const int paintsBefore = probe.paints;

    probe.update();
    // Queued the way the window system queues a key press the user makes.
    QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
        probe.windowHandle(), QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    pauseWithoutInput(50);
    EXPECT_GT(probe.paints, paintsBefore);
    EXPECT_EQ(counter.keys, 0);

    QCoreApplication::processEvents();
    EXPECT_EQ(counter.keys, 1);
}

// Input held back in the window system's own queue is looked at again only when the event
// loop wakes; each of these ends by waking it, so a loop that waits for events returns at once
// rather than at the next event.
TEST(PauseWithoutInput, BothEndByWakingTheEventLoop) {
    for (const auto& [what, held] :
         {std::pair<const char*, void (*)()>{"pause", [] { pauseWithoutInput(20); }},
          std::pair<const char*, void (*)()>{"pending", [] { processPendingWithoutInput(); }}}) {
        SCOPED_TRACE(what);
        QCoreApplication::processEvents();
        bool waitedOut = false;
        QTimer limit;
        limit.setSingleShot(true);
        QObject::connect(&limit, &QTimer::timeout, [&] { waitedOut = true; });
        limit.start(10'000);
        held();
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        EXPECT_FALSE(waitedOut);
    }
}

}  // namespace
