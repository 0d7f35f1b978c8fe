/*
 * Writes progress lines to a device and drops any that come within kQuietMs of the start or of the
 * last line written.
 */
#include "faretool/progressline.h"

ProgressLine::ProgressLine(QIODevice& to, QString prefix, Clock clock)
    : m_to(to), m_prefix(std::move(prefix)), m_clock(std::move(clock)) {
    if (!m_clock) {
        m_timer.start();
        // Holds this, so the object must not be copied.
        m_clock = [this] { return m_timer.elapsed(); };
    }
    m_start = m_clock();
}

void ProgressLine::tell(const QString& what) {
    const qint64 now = m_clock();
    if (now - m_start < kQuietMs) return;
    if (m_lastTold >= 0 && now - m_lastTold < kQuietMs) return;
    m_lastTold = now;
    m_to.write((m_prefix + what + u'\n').toUtf8());
}
