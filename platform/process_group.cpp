#include "platform/process_group.h"
#include "platform/spawn_arguments.h"

#include <QFile>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

// A descriptor that becomes readable when the process ends (through the system call:
// the C library's wrapper is not declared for C++ in every version); -1 without one.
int OpenProcessDescriptor(pid_t pid) {
#ifdef SYS_pidfd_open
    return static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
#else
    (void)pid;
    return -1;
#endif
}

int RemainingMs(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// Signals the index builder may have set to be ignored; an ignored signal would stay
// ignored in the converter, so each is reset to its default there.
void ResetSignals(posix_spawnattr_t& attr) {
    sigset_t defaults;
    sigemptyset(&defaults);
    for (int sig : {SIGPIPE, SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGCHLD, SIGTTIN, SIGTTOU})
        sigaddset(&defaults, sig);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attr, &none);
}

}  // namespace

GroupProcess::~GroupProcess() { stop(); }

bool GroupProcess::start(const QString& program, const QStringList& arguments) {
    stop();
    const SpawnArguments command(program, arguments);

    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF |
                                        POSIX_SPAWN_SETSIGMASK);
    posix_spawnattr_setpgroup(&attr, 0);  // 0: a new group whose id is the child's pid
    ResetSignals(attr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    // No other descriptor of the index builder (its lock, its open index files) is
    // passed on to a program that may outlive it.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);

    pid_t pid = -1;
    const int rc = posix_spawn(&pid, command.program(), &actions, &attr, command.argv(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    if (rc != 0) return false;
    pid_ = pid;
    pidFd_ = OpenProcessDescriptor(pid_);  // the child cannot have been reaped yet
    return true;
}

bool GroupProcess::waitForEnd(int milliseconds) {
    if (pid_ <= 0) return true;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
    if (pidFd_ >= 0) {
        for (;;) {
            pollfd p{pidFd_, POLLIN, 0};
            const int n = poll(&p, 1, RemainingMs(deadline));
            if (n > 0) return true;
            if (n == 0) return false;
            if (errno != EINTR) return true;  // a wait that fails ends the waiting
        }
    }
    // No process descriptors: look without reaping, at short intervals.
    for (;;) {
        siginfo_t info{};
        if (waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) != 0) {
            if (errno != EINTR) return true;
        } else if (info.si_pid != 0) {
            return true;
        }
        if (RemainingMs(deadline) == 0) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void GroupProcess::stop() {
    if (pid_ > 0) {
        // The leader is not reaped yet, so the group id still names this group only.
        kill(-pid_, SIGKILL);
        while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    if (pidFd_ >= 0) close(pidFd_);
    pid_ = -1;
    pidFd_ = -1;
}

}  // namespace platform
