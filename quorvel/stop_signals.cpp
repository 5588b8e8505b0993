#include "quorvel/stop_signals.h"

#include <atomic>

#include "platform/termination_signals.h"

namespace {

// The first signal that came, 0 for none. Lock-free, so the handler may set it; any
// thread may read it.
std::atomic<int> g_stopSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);

void NoteStopSignal(int signalNumber) {
    int none = 0;
    g_stopSignal.compare_exchange_strong(none, signalNumber);
}

}  // namespace

// Reads and writes under way go on; the run looks at the note between its steps. A
// signal the run was started to ignore (nohup) stays ignored.
StopSignals::StopSignals() {
    g_stopSignal.store(0);
    previous_ = platform::CatchTerminationSignals(NoteStopSignal);
}

StopSignals::~StopSignals() {
    platform::RestoreTerminationSignals(previous_);
    g_stopSignal.store(0);
}

bool StopSignalReceived() { return g_stopSignal.load() != 0; }

int StopSignalNumber() { return g_stopSignal.load(); }

void StopIfSignalled() {
    if (StopSignalReceived()) throw RunInterrupted{};
}
