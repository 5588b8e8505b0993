// Starting a program to run on its own and telling when it has ended: what it gets
// (arguments as given, /dev/null for stdin and stdout, a session of its own, none of
// the starter's other descriptors) and that it is reaped without anyone waiting.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QFile>
#include <csignal>

#include "platform/background_process.h"
#include "tests/support/process_stat.h"
#include "tests/support/test_files.h"
#include "tests/support/wait_until.h"

namespace {

using platform::BackgroundProcess;
using testing_support::RunEventsUntil;
using testing_support::TempFolder;

// The state letter of pid ('Z' for an unreaped zombie); 0 when gone.
char ProcessState(pid_t pid) {
    const auto stat = testing_support::ReadProcessStat(pid);
    return stat ? stat->state : 0;
}

TEST(BackgroundProcess, PassesArgumentsAsTheyAreWithNullStdinStdoutAndOwnSession) {
    TempFolder folder;
    const int inherited = dup(STDERR_FILENO);  // without close-on-exec
    ASSERT_GE(inherited, 0);
    const QString script = QStringLiteral(
        "in=$(readlink /proc/$$/fd/0); out=$(readlink /proc/$$/fd/1); "
        "if [ -e /proc/$$/fd/$3 ]; then extra=inherited; fi; "
        "printf '%s\\n' \"$1\" \"$in\" \"$out\" $extra > \"$2\"; exec sleep 30");
    const auto process =
        BackgroundProcess::Start("/bin/sh", {"-c", script, "sh", "a  b $(echo no); echo no",
                                             folder.file("out.txt"), QString::number(inherited)});
    close(inherited);
    ASSERT_NE(process, nullptr);
    ASSERT_TRUE(RunEventsUntil(
        [&] { return folder.exists("out.txt") && folder.read("out.txt").count('\n') >= 3; }));
    EXPECT_EQ(folder.read("out.txt").toStdString(),
              "a  b $(echo no); echo no\n/dev/null\n/dev/null\n");
    const auto stat = testing_support::ReadProcessStat(process->pid());
    EXPECT_EQ(stat ? stat->session : -1, process->pid());
    EXPECT_FALSE(process->HasEnded());
    kill(process->pid(), SIGTERM);
    EXPECT_TRUE(RunEventsUntil([&] { return process->HasEnded(); }));
}

TEST(BackgroundProcess, IsReapedFromTheEventLoopWithoutAnyoneAsking) {
    auto process = BackgroundProcess::Start("/bin/true", {});
    ASSERT_NE(process, nullptr);
    const pid_t pid = process->pid();
    process.reset();  // nobody holds the handle any more
    // Without the event loop the ended process stays a zombie ...
    ASSERT_TRUE(testing_support::WaitUntil([&] { return ProcessState(pid) == 'Z'; }));
    // ... which the event loop reaps.
    EXPECT_TRUE(RunEventsUntil([&] { return ProcessState(pid) == 0; }));
}

TEST(BackgroundProcess, TellsWhenItHasEnded) {
    // The program runs until the test lets it end, however slow the machine.
    TempFolder folder;
    const auto process = BackgroundProcess::Start(
        "/bin/sh", {"-c", "while [ ! -e \"$0\" ]; do sleep 0.01; done", folder.file("end")});
    ASSERT_NE(process, nullptr);
    EXPECT_FALSE(process->HasEnded());
    folder.write("end", "");
    EXPECT_TRUE(RunEventsUntil([&] { return process->HasEnded(); }));
    EXPECT_TRUE(process->HasEnded());  // stays ended once reaped
    EXPECT_EQ(ProcessState(process->pid()), 0);
}

TEST(BackgroundProcess, ProgramThatCannotBeStartedGivesNoProcess) {
    TempFolder folder;
    folder.write("not-executable", "#!/bin/sh\nexit 0\n");
    EXPECT_EQ(BackgroundProcess::Start(folder.file("missing"), {"-j"}), nullptr);
    EXPECT_EQ(BackgroundProcess::Start(folder.file("not-executable"), {"-j"}), nullptr);
}

}  // namespace
