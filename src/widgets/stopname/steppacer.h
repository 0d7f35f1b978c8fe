#pragma once
// Paces the scroll's steps by elapsed time rather than running them back to back: a nominal
// 2,000 steps a second whatever the frame rate, so the strip's speed does not depend on how
// fast a frame is drawn. Steps are counted from the time of the last step taken, so no time
// is lost between frames. A gap longer than kMaxCatchUpNs (the thread busy elsewhere, a
// blocking sound) is not made up: the strip stands still for it and then goes on where it
// was, as a step loop held up by the same work would.
//   restart(0); dueSteps(1'600'000) == 3;  take(3); lastStepNs() == 1'500'000
#include <cstdint>

class StepPacer final {
public:
    static constexpr int64_t kStepNs = 500'000;  // 2,000 steps a second
    static constexpr int64_t kMaxCatchUpNs = 100'000'000;

    void restart(int64_t atNs) { m_lastStepNs = atNs; }
    // Steps due by `nowNs`, after dropping any part of a long gap beyond the catch-up limit.
    int dueSteps(int64_t nowNs);
    void take(int steps) { m_lastStepNs += steps * kStepNs; }
    int64_t lastStepNs() const { return m_lastStepNs; }

private:
    int64_t m_lastStepNs = 0;
};
