#pragma once
// Lets the event loop run until the condition holds, for window tests that wait on timers, child
// processes or a debug session; false when the time runs out first.
#include <QApplication>
#include <QElapsedTimer>

#include <functional>

inline bool waitProcessingEvents(const std::function<bool()> &condition, int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > milliseconds)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}
