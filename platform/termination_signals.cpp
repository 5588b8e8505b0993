#include "platform/termination_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>

namespace platform {

namespace {

constexpr std::array<int, std::tuple_size_v<TerminationSignalActions>> kTerminationSignals = {
    SIGTERM, SIGHUP, SIGINT};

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

TerminationSignalActions CatchTerminationSignals(void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    TerminationSignalActions previous{};
    for (std::size_t i = 0; i < kTerminationSignals.size(); ++i) {
        if (::sigaction(kTerminationSignals[i], nullptr, &previous[i]) == 0 &&
            previous[i].sa_handler != SIG_IGN)
            ::sigaction(kTerminationSignals[i], &action, nullptr);
    }
    return previous;
}

void RestoreTerminationSignals(const TerminationSignalActions& previous) {
    for (std::size_t i = 0; i < kTerminationSignals.size(); ++i)
        ::sigaction(kTerminationSignals[i], &previous[i], nullptr);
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
