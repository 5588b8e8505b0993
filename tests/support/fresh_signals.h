// The stop signals (SIGTERM, SIGINT, SIGHUP) back at their defaults in the test process,
// and so in every program a test starts: a runner started to ignore one (as nohup starts
// it) would otherwise pass that on, and the programs' own handling of the signals could
// not be seen.
#pragma once

#include <csignal>

namespace testing_support {

inline void StopSignalsAsAtAFreshStart() {
    for (const int stopSignal : {SIGTERM, SIGINT, SIGHUP}) std::signal(stopSignal, SIG_DFL);
}

}  // namespace testing_support
