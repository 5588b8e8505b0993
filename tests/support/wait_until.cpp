#include "tests/support/wait_until.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

namespace testing_support {

bool WaitUntil(const std::function<bool()>& done, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    // The answer is the one the wait ended on: a state that held for a moment must not
    // be asked again and found gone.
    bool met = done();
    while (!met && !deadline.hasExpired()) {
        QThread::msleep(5);
        met = done();
    }
    return met;
}

bool RunEventsUntil(const std::function<bool()>& done, int timeoutMs) {
    return WaitUntil(
        [&done] {
            QCoreApplication::processEvents();
            return done();
        },
        timeoutMs);
}

}  // namespace testing_support
