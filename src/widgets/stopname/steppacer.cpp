/*
 * Turns elapsed time into whole steps owed.
 */
#include "widgets/stopname/steppacer.h"

int StepPacer::dueSteps(int64_t nowNs) {
    // Caps the result at 200 steps.
    if (nowNs - m_lastStepNs > kMaxCatchUpNs) m_lastStepNs = nowNs - kMaxCatchUpNs;
    if (nowNs <= m_lastStepNs) return 0;
    return static_cast<int>((nowNs - m_lastStepNs) / kStepNs);
}
