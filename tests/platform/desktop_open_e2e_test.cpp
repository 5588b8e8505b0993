// The real detached start of the desktop opener: a program started with its arguments
// as they stand (no shell), and a program that does not exist reported as not started.
#include <gtest/gtest.h>

#include <QThread>

#include "platform/desktop_open.h"
#include "tests/support/test_files.h"

namespace {

using testing_support::TempFolder;

TEST(StartDetached, StartsARealProgramAndReportsAMissingOne) {
    TempFolder folder;
    EXPECT_TRUE(
        platform::StartDetached("/bin/sh", {"-c", "echo ran > \"$0\"", folder.file("out $(x)")}));
    for (int i = 0; i < 100 && !folder.exists("out $(x)"); ++i) QThread::msleep(20);
    EXPECT_EQ(folder.read("out $(x)"), "ran\n");
    EXPECT_FALSE(platform::StartDetached(folder.file("missing"), {}));
}

}  // namespace
