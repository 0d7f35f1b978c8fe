/*
 * Spins Qt's event loop with user input excluded, then wakes the thread's dispatcher so that
 * held-back input is looked at again. Without an application object there are no events to run, so
 * a pause becomes a plain sleep and processing returns at once.
 */
#include "platform/pause.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <thread>

namespace {

void wakeEventLoop() {
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
        dispatcher->wakeUp();
}

}  // namespace

void pauseWithoutInput(int ms) {
    if (ms <= 0) {
        std::this_thread::yield();
        return;
    }
    if (!QCoreApplication::instance()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        return;
    }
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    // Qt's default coarse timer may be off by five percent, 150 ms in a pause of 3000.
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(ms);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    wakeEventLoop();
}

void processPendingWithoutInput(int maxMs) {
    if (!QCoreApplication::instance()) return;
    if (maxMs > 0)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, maxMs);
    else
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    wakeEventLoop();
}
