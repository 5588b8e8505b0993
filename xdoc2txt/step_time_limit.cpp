#include "xdoc2txt/step_time_limit.h"

namespace xdoc2txt {

namespace {

StepGuard g_guard = nullptr;

}  // namespace

void InstallStepGuard(StepGuard guard) { g_guard = guard; }

LimitedStep::LimitedStep(std::chrono::milliseconds limit) {
    if (g_guard) g_guard(limit);
}

LimitedStep::~LimitedStep() {
    if (g_guard) g_guard(std::chrono::milliseconds::zero());
}

}  // namespace xdoc2txt
