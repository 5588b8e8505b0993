// The signals that ask a program to end are caught, except one the program was started
// to ignore (as nohup starts it); a second one ends the program at once.
#include "platform/termination_signals.h"

#include <gtest/gtest.h>

#include <QObject>
#include <csignal>
#include <cstdlib>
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
            if (atStart == SIG_IGN)
                EXPECT_EQ(now.sa_handler, SIG_IGN) << label;
            else
                EXPECT_NE(now.sa_handler, SIG_DFL) << label;
        }
    }
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
        sigaction(kSignals[i], &outside[i], nullptr);
}

// A program stuck in its clean-up after a stop signal (here: one that never gets back to
// what the first signal asked for) ends at once on a second one, with that signal's
// status. Only the hang-up that the end of a session sends right along with SIGTERM is
// taken as part of it.
TEST(TerminationSignals, ASecondOneEndsTheProgramAtOnce) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const struct {
        int first;
        int second;
        int third;  // 0: none
        int ending;
    } cases[] = {
        {SIGTERM, SIGTERM, 0, SIGTERM}, {SIGINT, SIGINT, 0, SIGINT},
        {SIGHUP, SIGHUP, 0, SIGHUP},    {SIGTERM, SIGINT, 0, SIGINT},
        {SIGHUP, SIGTERM, 0, SIGTERM},  {SIGTERM, SIGHUP, SIGINT, SIGINT},
    };
    for (const auto& c : cases) {
        const std::string label = std::string(strsignal(c.first)) + ", " + strsignal(c.second);
        // Ends with 0 only when none of the signals ended the program.
        const auto raiseInTurn = [&c] {
            std::raise(c.first);
            std::raise(c.second);
            if (c.third != 0) std::raise(c.third);
            std::_Exit(0);
        };
        EXPECT_EXIT(
            {
                platform::CatchTerminationSignals(NoteSignal);
                raiseInTurn();
            },
            ::testing::KilledBySignal(c.ending), "")
            << label;
        // The same in a program that ends through its event loop, which a stuck clean-up
        // never serves.
        EXPECT_EXIT(
            {
                QObject context;
                platform::CallOnTerminationSignals(&context, [] {});
                raiseInTurn();
            },
            ::testing::KilledBySignal(c.ending), "")
            << label;
    }
}

// The session's SIGTERM and its hang-up leave the clean-up to run.
TEST(TerminationSignals, TheHangUpThatComesWithSigtermLeavesTheCleanUpToRun) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            platform::CatchTerminationSignals(NoteSignal);
            std::raise(SIGTERM);
            std::raise(SIGHUP);
            std::_Exit(g_caught == SIGTERM ? 7 : 1);
        },
        ::testing::ExitedWithCode(7), "");
}

TEST(TerminationSignals, EndBySignalEndsWithTheSignalsStatusAlsoWhereItIsCaught) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const int signal : kSignals) {
        EXPECT_EXIT(
            {
                platform::CatchTerminationSignals(NoteSignal);
                platform::EndBySignal(signal);
            },
            ::testing::KilledBySignal(signal), "")
            << strsignal(signal);
    }
}

}  // namespace
