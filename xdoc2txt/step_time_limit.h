// A time limit for work that no parser can interrupt from inside: one PDF page within
// poppler, whose text extraction of a crafted page (a few kB that draw text millions of
// times) would otherwise run until the converter's hard limit. The limit is a timer of
// the process's CPU time (such a step waits for nothing and burns CPU all the time it
// runs), armed only where the program handles its signal, SIGPROF, by ending as at the
// hard limit with the text found so far written. Where nothing handles it (tests calling
// the readers in their own process), steps run unbounded. Process-wide state only, so
// that the program and the format modules it loads agree without sharing a variable.
#pragma once

#include <chrono>

namespace xdoc2txt {

// The limit armed for the lifetime of the object.
class LimitedStep {
public:
    explicit LimitedStep(std::chrono::milliseconds limit);
    ~LimitedStep();
    LimitedStep(const LimitedStep&) = delete;
    LimitedStep& operator=(const LimitedStep&) = delete;

private:
    bool armed_ = false;
};

}  // namespace xdoc2txt
