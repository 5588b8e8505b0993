#include "quorvel/stop_signals.h"

#include <atomic>
#include <iterator>

namespace {

constexpr int kStopSignals[] = {SIGTERM, SIGINT, SIGHUP};

// Lock-free, so the handler may set it; any thread may read it.
std::atomic<bool> g_stopSignalReceived{false};
static_assert(std::atomic<bool>::is_always_lock_free);

void NoteStopSignal(int) { g_stopSignalReceived.store(true); }

}  // namespace

StopSignals::StopSignals() {
    static_assert(std::size(kStopSignals) == std::size(decltype(previous_){}));
    g_stopSignalReceived.store(false);
    struct sigaction action {};
    action.sa_handler = NoteStopSignal;
    sigemptyset(&action.sa_mask);
    // Reads and writes under way go on; the run looks at the note between its steps.
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(kStopSignals); ++i)
        sigaction(kStopSignals[i], &action, &previous_[i]);
}

StopSignals::~StopSignals() {
    for (std::size_t i = 0; i < std::size(kStopSignals); ++i)
        sigaction(kStopSignals[i], &previous_[i], nullptr);
    g_stopSignalReceived.store(false);
}

bool StopSignalReceived() { return g_stopSignalReceived.load(); }

void StopIfSignalled() {
    if (StopSignalReceived()) throw RunInterrupted{};
}
