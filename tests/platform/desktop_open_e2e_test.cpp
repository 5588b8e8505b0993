// The real detached start of the desktop opener: a program started with its arguments
// as they stand (no shell), and a program that does not exist reported as not started.
#include <gtest/gtest.h>

#include "platform/desktop_open.h"
#include "tests/support/test_files.h"
#include "tests/support/wait_until.h"

namespace {

using testing_support::TempFolder;

TEST(StartDetached, StartsARealProgramAndReportsAMissingOne) {
    TempFolder folder;
    // Written aside and renamed: the file exists only once it is complete.
    EXPECT_TRUE(platform::StartDetached(
        "/bin/sh",
        {"-c", "echo ran > \"$0.part\" && mv \"$0.part\" \"$0\"", folder.file("out $(x)")}));
    ASSERT_TRUE(testing_support::WaitUntil([&] { return folder.exists("out $(x)"); }));
    EXPECT_EQ(folder.read("out $(x)"), "ran\n");
    EXPECT_FALSE(platform::StartDetached(folder.file("missing"), {}));
}

}  // namespace
