/*
 * Starts the elapsed time at construction and passes each timer timeout to wake().
 */
#include "widgets/stopname/qtscrollclock.h"

QtScrollClock::QtScrollClock() {
    m_elapsed.start();
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { wake(); });
}
