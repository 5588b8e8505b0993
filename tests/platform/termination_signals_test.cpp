// The signals that ask a program to end are caught, except one the program was started
// to ignore (as nohup starts it).
#include "platform/termination_signals.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>

namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

volatile std::sig_atomic_t g_caught = 0;
void NoteSignal(int signal) { g_caught = signal; }

TEST(TerminationSignals, EachIsCaughtUnlessIgnoredSinceTheStart) {
    struct sigaction outside[std::size(kSignals)];
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
        sigaction(kSignals[i], nullptr, &outside[i]);
    for (const int signal : kSignals) {
        for (const auto atStart : {SIG_DFL, SIG_IGN}) {
            const std::string label = std::string(strsignal(signal)) +
                                      (atStart == SIG_IGN ? ", ignored" : ", by default");
            std::signal(signal, atStart);
            g_caught = 0;
            platform::CatchTerminationSignals(NoteSignal);
            // Only raised while caught or ignored: by default it would end the test.
            std::raise(signal);
            EXPECT_EQ(g_caught, atStart == SIG_IGN ? 0 : signal) << label;
            struct sigaction now {};
            sigaction(signal, nullptr, &now);
            EXPECT_EQ(now.sa_handler, atStart == SIG_IGN ? SIG_IGN : NoteSignal) << label;
        }
    }
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
        sigaction(kSignals[i], &outside[i], nullptr);
}

}  // namespace
