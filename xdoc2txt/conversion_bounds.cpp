// setrlimit, alarm and the handlers for fatal signals.
#include "xdoc2txt/conversion_bounds.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <unistd.h>

#include "xdoc2txt/step_time_limit.h"

namespace xdoc2txt {

namespace {

TextSink* g_sink = nullptr;

void EndNow(int signalNumber) {
    if (g_sink) g_sink->EmergencyFlush();
    static const char kMessage[] = "xdoc2txt: conversion stopped early\n";
    if (signalNumber != SIGALRM && signalNumber != SIGPROF) {
        ssize_t ignored = ::write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
        (void)ignored;
    }
    _exit(0);
}

// The step guard: a timer of the process's CPU time (a step that waits for nothing burns
// CPU all the time it runs), ended like the hard limit.
void ArmStepTimer(std::chrono::milliseconds limit) {
    struct itimerval timer {};
    timer.it_value.tv_sec = static_cast<time_t>(limit.count() / 1000);
    timer.it_value.tv_usec = static_cast<suseconds_t>(limit.count() % 1000 * 1000);
    setitimer(ITIMER_PROF, &timer, nullptr);
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

}  // namespace

void ApplyConversionBounds(TextSink& sink) {
    g_sink = &sink;
    // The sanitizers reserve terabytes of address space and report faults themselves.
    if (!kSanitized) {
        struct rlimit limit {};
        if (getrlimit(RLIMIT_AS, &limit) == 0 &&
            (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur > kAddressSpaceBytes)) {
            limit.rlim_cur = kAddressSpaceBytes;
            setrlimit(RLIMIT_AS, &limit);
        }
        for (int s : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) signal(s, EndNow);
    }
    signal(SIGALRM, EndNow);
    signal(SIGPROF, EndNow);
    InstallStepGuard(ArmStepTimer);
    signal(SIGPIPE, SIG_IGN);
    alarm(static_cast<unsigned>(kHardTimeLimit.count()));
}

}  // namespace xdoc2txt
