#include "platform/termination_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>

namespace platform {

namespace {

// The pipe's ends; they stay open for the life of the process, as the handlers do.
int signalPipe[2] = {-1, -1};

// Only what is async-signal-safe: one non-blocking write (a full pipe has a call
// pending already), with errno as it was.
void WriteSignalByte(int) {
    const int savedErrno = errno;
    const char byte = 1;
    (void)!::write(signalPipe[1], &byte, 1);
    errno = savedErrno;
}

}  // namespace

void CatchTerminationSignals(void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        struct sigaction previous {};
        if (::sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler != SIG_IGN)
            ::sigaction(signal, &action, nullptr);
    }
}

bool CallOnTerminationSignals(QObject* context, std::function<void()> end) {
    if (signalPipe[0] < 0 && ::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return false;
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, context);
    QObject::connect(notifier, &QSocketNotifier::activated, context, [end = std::move(end)] {
        char bytes[64];
        while (::read(signalPipe[0], bytes, sizeof bytes) > 0) {
        }
        end();
    });
    CatchTerminationSignals(WriteSignalByte);
    return true;
}

}  // namespace platform
