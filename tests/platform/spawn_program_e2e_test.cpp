// What a program started by SpawnProgram inherits of its starter: neither ignored nor
// blocked signals, only the standard descriptors, and the session or process group
// asked for.
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <csignal>

#include "platform/spawn_program.h"
#include "tests/support/process_stat.h"

namespace {

using platform::SpawnApart;
using platform::SpawnStderr;

// The signals 1-31 of a signal mask field of /proc/<pid>/status ("SigIgn:", "SigBlk:"),
// one bit each; the real-time signals above are left out, as the C library keeps two of
// them for itself. ~0 when the field cannot be read.
quint64 StandardSignalsIn(pid_t pid, const QByteArray& field) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return ~0ULL;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (!line.startsWith(field)) continue;
        bool ok = false;
        const quint64 mask = line.mid(field.size()).trimmed().toULongLong(&ok, 16);
        return ok ? mask & 0x7FFFFFFFULL : ~0ULL;
    }
    return ~0ULL;
}

// While it lives, the starter ignores SIGUSR1 and blocks SIGUSR2, and holds a
// descriptor without close-on-exec.
class StarterState {
public:
    StarterState() : extraFd_(dup(STDERR_FILENO)) {
        previous_ = signal(SIGUSR1, SIG_IGN);
        sigset_t usr2;
        sigemptyset(&usr2);
        sigaddset(&usr2, SIGUSR2);
        pthread_sigmask(SIG_BLOCK, &usr2, &previousMask_);
    }
    ~StarterState() {
        signal(SIGUSR1, previous_);
        pthread_sigmask(SIG_SETMASK, &previousMask_, nullptr);
        close(extraFd_);
    }
    int extraFd() const { return extraFd_; }

private:
    int extraFd_;
    sighandler_t previous_;
    sigset_t previousMask_;
};

TEST(SpawnProgram, StartedProgramInheritsNoSignalStateAndOnlyTheStandardDescriptors) {
    const struct {
        SpawnApart apart;
        SpawnStderr stderrTarget;
    } cases[] = {
        {SpawnApart::NewSession, SpawnStderr::Shared},
        {SpawnApart::NewProcessGroup, SpawnStderr::Null},
    };
    for (const auto& c : cases) {
        const bool ownSession = c.apart == SpawnApart::NewSession;
        SCOPED_TRACE(ownSession ? "new session" : "new process group");
        pid_t pid = -1;
        int extraFd = -1;
        {
            const StarterState starter;
            extraFd = starter.extraFd();
            pid = platform::SpawnProgram("/bin/sleep", {"30"}, c.apart, c.stderrTarget);
        }
        ASSERT_GT(pid, 0);  // posix_spawn returns once the program has been executed
        EXPECT_EQ(StandardSignalsIn(pid, "SigIgn:"), 0u);
        EXPECT_EQ(StandardSignalsIn(pid, "SigBlk:"), 0u);
        const auto fd = [pid](int n) {
            return QFileInfo(QStringLiteral("/proc/%1/fd/%2").arg(pid).arg(n)).symLinkTarget();
        };
        EXPECT_EQ(fd(0), "/dev/null");
        EXPECT_EQ(fd(1), "/dev/null");
        EXPECT_EQ(fd(2) == "/dev/null", c.stderrTarget == SpawnStderr::Null);
        EXPECT_EQ(fd(extraFd), "");
        const auto stat = testing_support::ReadProcessStat(pid).value_or(
            testing_support::ProcessStat{});
        EXPECT_EQ(stat.group, pid);
        EXPECT_EQ(stat.session == pid, ownSession);
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
}

TEST(SpawnProgram, ProgramThatCannotBeStartedGivesMinusOne) {
    EXPECT_EQ(platform::SpawnProgram("/no/such/program", {}, SpawnApart::NewProcessGroup,
                                     SpawnStderr::Null),
              -1);
}

}  // namespace
