// Every suite runs with a QCoreApplication, as both programs do.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "tests/support/fresh_signals.h"

int main(int argc, char** argv) {
    testing_support::StopSignalsAsAtAFreshStart();
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
