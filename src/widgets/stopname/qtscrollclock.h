#pragma once
// The scroll clock on the event loop: a monotonic QElapsedTimer and one single-shot precise
// QTimer, so a pause ends on its millisecond and the scroll never blocks the thread.
#include "widgets/stopname/scrollclock.h"

#include <QElapsedTimer>
#include <QTimer>

class QtScrollClock final : public ScrollClock {
public:
    QtScrollClock();

    int64_t nowNs() const override { return m_elapsed.nsecsElapsed(); }
    void wakeAfter(int delayMs) override { m_timer.start(delayMs); }
    void cancel() override { m_timer.stop(); }

private:
    QElapsedTimer m_elapsed;
    QTimer m_timer;
};
