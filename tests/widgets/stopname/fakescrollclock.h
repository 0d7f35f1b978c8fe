#pragma once
// A scroll clock that tests move by hand: time stands still until advanced, and a wake-up
// fires only when time is advanced past it. Nothing waits for real time.
#include "widgets/stopname/scrollclock.h"

#include <algorithm>

class FakeScrollClock final : public ScrollClock {
public:
    int64_t nowNs() const override { return m_now; }
    void wakeAfter(int delayMs) override {
        m_due = m_now + int64_t(delayMs) * 1'000'000;
        m_armed = true;
    }
    void cancel() override { m_armed = false; }

    // Moves time on by `ns`, firing every wake-up that falls due on the way at its own time.
    void advance(int64_t ns) {
        const int64_t end = m_now + ns;
        while (m_armed && m_due <= end) {
            m_now = std::max(m_now, m_due);  // one that fell due in a stall fires now
            m_armed = false;
            wake();
        }
        m_now = end;
    }
    void advanceMs(double ms) { advance(int64_t(ms * 1'000'000)); }
    // Moves time on like advance, then wakes the scroll once more at the end, as a frame
    // that came just then would (only while a wake-up is pending).
    void advanceAndWake(int64_t ns) {
        advance(ns);
        if (m_armed) {
            m_armed = false;
            wake();
        }
    }
    // Moves time on without waking anything: the thread was busy elsewhere.
    void stall(int64_t ns) { m_now += ns; }

    bool armed() const { return m_armed; }

private:
    int64_t m_now = 1'000'000'000;
    int64_t m_due = 0;
    bool m_armed = false;
};
