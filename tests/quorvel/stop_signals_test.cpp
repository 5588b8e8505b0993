// The stop signals are noted instead of ending the process, a run's steps stop at the
// note, and the handlers that were there before come back.
#include "quorvel/stop_signals.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

namespace {

TEST(StopSignals, EachSignalIsNotedAndStopsTheNextStep) {
    for (const int stopSignal : {SIGTERM, SIGINT, SIGHUP}) {
        const StopSignals caught;
        EXPECT_FALSE(StopSignalReceived()) << stopSignal;
        EXPECT_NO_THROW(StopIfSignalled()) << stopSignal;
        std::raise(stopSignal);  // without the handler this would end the test program
        EXPECT_TRUE(StopSignalReceived()) << stopSignal;
        EXPECT_THROW(StopIfSignalled(), RunInterrupted) << stopSignal;
    }
}

TEST(StopSignals, ThePreviousHandlersComeBack) {
    struct sigaction before {};
    ASSERT_EQ(sigaction(SIGTERM, nullptr, &before), 0);
    {
        const StopSignals caught;
        struct sigaction during {};
        ASSERT_EQ(sigaction(SIGTERM, nullptr, &during), 0);
        EXPECT_NE(during.sa_handler, before.sa_handler);
    }
    struct sigaction after {};
    ASSERT_EQ(sigaction(SIGTERM, nullptr, &after), 0);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
}

// A run stuck in its clean-up after a stop signal ends at once on a second one.
TEST(StopSignals, TheSameSignalAgainEndsTheRunAtOnce) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const int stopSignal : {SIGTERM, SIGINT, SIGHUP}) {
        EXPECT_EXIT(
            {
                const StopSignals caught;
                std::raise(stopSignal);
                std::raise(stopSignal);
                std::_Exit(0);
            },
            ::testing::KilledBySignal(stopSignal), "")
            << stopSignal;
    }
}

}  // namespace
