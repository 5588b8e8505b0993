#include "quorvel/stop_signals.h"

#include <atomic>

#include "platform/termination_signals.h"

namespace {

// Lock-free, so the handler may set it; any thread may read it.
std::atomic<bool> g_stopSignalReceived{false};
static_assert(std::atomic<bool>::is_always_lock_free);

void NoteStopSignal(int) { g_stopSignalReceived.store(true); }

}  // namespace

// Reads and writes under way go on; the run looks at the note between its steps. A
// signal the run was started to ignore (nohup) stays ignored.
StopSignals::StopSignals() {
    g_stopSignalReceived.store(false);
    previous_ = platform::CatchTerminationSignals(NoteStopSignal);
}

StopSignals::~StopSignals() {
    platform::RestoreTerminationSignals(previous_);
    g_stopSignalReceived.store(false);
}

bool StopSignalReceived() { return g_stopSignalReceived.load(); }

void StopIfSignalled() {
    if (StopSignalReceived()) throw RunInterrupted{};
}
