/*
 * Arms a one-shot timer of the process's CPU time for a LimitedStep's lifetime, but only when
 * SIGPROF has a handler; the destructor disarms it.
 */
#include "xdoc2txt/step_time_limit.h"

#include <signal.h>
#include <sys/time.h>

namespace xdoc2txt {

namespace {

bool SomethingHandlesTheTimer() {
    struct sigaction current {};
    if (sigaction(SIGPROF, nullptr, &current) != 0) return false;
    // With SA_SIGINFO the handler lives in sa_sigaction, so sa_handler is not checked.
    if (current.sa_flags & SA_SIGINFO) return true;
    return current.sa_handler != SIG_DFL && current.sa_handler != SIG_IGN;
}

void SetTimer(std::chrono::milliseconds limit) {
    struct itimerval timer {};
    timer.it_value.tv_sec = static_cast<time_t>(limit.count() / 1000);
    // For example, 2500 ms gives 2 s and 500000 µs; it_interval stays zero, so the timer fires
    // once.
    timer.it_value.tv_usec = static_cast<suseconds_t>(limit.count() % 1000 * 1000);
    setitimer(ITIMER_PROF, &timer, nullptr);
}

}  // namespace

LimitedStep::LimitedStep(std::chrono::milliseconds limit) : armed_(SomethingHandlesTheTimer()) {
    if (armed_) SetTimer(limit);
}

LimitedStep::~LimitedStep() {
    // A zero it_value disarms the timer.
    if (armed_) SetTimer(std::chrono::milliseconds::zero());
}

}  // namespace xdoc2txt
