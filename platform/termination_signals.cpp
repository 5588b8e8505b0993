#include "platform/termination_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <atomic>
#include <cerrno>

namespace platform {

namespace {

constexpr std::array<int, std::tuple_size_v<TerminationSignalActions>> kTerminationSignals = {
    SIGTERM, SIGHUP, SIGINT};

// The pipe's ends; they stay open for the life of the process, as the handlers do.
int signalPipe[2] = {-1, -1};

// The program's handler, and the signals that came since it was set, a bit each; both
// read in the signal handler, so lock-free.
std::atomic<void (*)(int)> programHandler{nullptr};
std::atomic<unsigned> signalsCame{0};
static_assert(std::atomic<void (*)(int)>::is_always_lock_free);
static_assert(std::atomic<unsigned>::is_always_lock_free);

unsigned BitOf(int signalNumber) { return 1u << signalNumber; }

// A second signal ends the program at once, except the hang-up that follows a SIGTERM.
void OnTerminationSignal(int signalNumber) {
    const unsigned before = signalsCame.fetch_or(BitOf(signalNumber));
    const bool hangUpWithTerm = signalNumber == SIGHUP && before == BitOf(SIGTERM);
    if (before != 0 && !hangUpWithTerm) EndBySignal(signalNumber);
    if (before == 0) programHandler.load()(signalNumber);
}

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
    programHandler.store(handler);
    signalsCame.store(0);
    struct sigaction action {};
    action.sa_handler = OnTerminationSignal;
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

void EndBySignal(int signalNumber) {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(signalNumber, &action, nullptr);
    // Within its own handler the signal is blocked: it must reach the process now.
    sigset_t signalSet;
    sigemptyset(&signalSet);
    sigaddset(&signalSet, signalNumber);
    ::pthread_sigmask(SIG_UNBLOCK, &signalSet, nullptr);
    ::raise(signalNumber);
    ::_exit(128 + signalNumber);  // not reached: the default action of the three ends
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
