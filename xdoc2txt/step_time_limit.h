// A time limit for work that no parser can interrupt from inside: one PDF page within
// poppler, whose text extraction of a crafted page (a few kB that draw text millions of
// times) would otherwise run until the converter's hard limit. The program installs the
// guard, a CPU-time timer whose end ends the process as the hard limit does, with the
// text found so far written; where nothing is installed (tests calling the readers in
// their own process), steps run unbounded.
#pragma once

#include <chrono>

namespace xdoc2txt {

// Arms the guard for limit, or disarms it when limit is zero.
using StepGuard = void (*)(std::chrono::milliseconds limit);

void InstallStepGuard(StepGuard guard);

// The guard armed for the lifetime of the object.
class LimitedStep {
public:
    explicit LimitedStep(std::chrono::milliseconds limit);
    ~LimitedStep();
    LimitedStep(const LimitedStep&) = delete;
    LimitedStep& operator=(const LimitedStep&) = delete;
};

}  // namespace xdoc2txt
