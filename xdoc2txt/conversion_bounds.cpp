// setrlimit, alarm and the handlers for fatal signals.
#include "xdoc2txt/conversion_bounds.h"

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include "common/converter_exit_code.h"
#include "xdoc2txt/module_loader.h"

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
    _exit(g_sink ? ConversionExitCode(*g_sink) : 0);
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

int ConversionExitCode(const TextSink& sink) {
    if (AModuleFailedToLoad()) return kConverterModuleNotLoadedExitCode;
    if (sink.WriteFailed()) return kConverterWriteFailedExitCode;
    if (sink.ToolNotStarted()) return kConverterToolNotStartedExitCode;
    return 0;
}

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
    signal(SIGPROF, EndNow);  // a step past its limit (step_time_limit.h)
    signal(SIGPIPE, SIG_IGN);
    // A file-size limit reached by the output must fail the write, which the exit code
    // reports, rather than end the process as if the text so far were all of it.
    signal(SIGXFSZ, SIG_IGN);
    alarm(static_cast<unsigned>(kHardTimeLimit.count()));
}

}  // namespace xdoc2txt
