/*
 * Polls a condition or the clock between short runs of the calling thread's Qt events.
 */
#include "support/event_loop.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>

namespace helmo_test {

bool RunUntil(const std::function<bool()>& pred, int nTimeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!pred()) {
        // A last look catches a condition that another thread met since the loop's test.
        if (clock.elapsed() > nTimeoutMs)
            return pred();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

void RunFor(int nMs)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < nMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

} // namespace helmo_test
