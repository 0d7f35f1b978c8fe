#pragma once
// The time source and the wake-up of the stop-name scroll, kept apart so that tests drive a
// scroll with a clock of their own and never wait for real time. QtScrollClock is the real one.
// There is one wake-up at a time: asking for another replaces the pending one.
#include <cstdint>
#include <functional>
#include <utility>

class ScrollClock {
public:
    virtual ~ScrollClock() = default;

    // Monotonic time in nanoseconds.
    virtual int64_t nowNs() const = 0;
    // Calls the handler once, `delayMs` milliseconds from now (0: as soon as the event loop
    // runs), in place of any wake-up still pending.
    virtual void wakeAfter(int delayMs) = 0;
    virtual void cancel() = 0;

    void setHandler(std::function<void()> handler) { m_handler = std::move(handler); }

protected:
    void wake() {
        if (m_handler) m_handler();
    }

private:
    std::function<void()> m_handler;
};
