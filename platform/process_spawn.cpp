#include "platform/process_spawn.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <thread>

#include "platform/unique_fd.h"

extern char** environ;

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds until deadline for one poll, 0 once it has passed; a far deadline is
// waited for in steps of a minute.
int PollMilliseconds(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return 0;
    return left > 60'000 ? 60'000 : static_cast<int>(left);
}

// A setting object of the spawn (attributes, file actions), destroyed with its holder.
template <typename T, int (*Init)(T*), int (*Destroy)(T*)>
class SpawnSetting {
public:
    SpawnSetting() : initialised_(Init(&value_) == 0) {}
    ~SpawnSetting() {
        if (initialised_) Destroy(&value_);
    }
    SpawnSetting(const SpawnSetting&) = delete;
    SpawnSetting& operator=(const SpawnSetting&) = delete;

    bool initialised() const { return initialised_; }
    T* get() { return &value_; }

private:
    T value_;
    bool initialised_;
};

using SpawnAttributes =
    SpawnSetting<posix_spawnattr_t, posix_spawnattr_init, posix_spawnattr_destroy>;
using SpawnFileActions = SpawnSetting<posix_spawn_file_actions_t, posix_spawn_file_actions_init,
                                      posix_spawn_file_actions_destroy>;

// Every signal at its default and none blocked; apart as asked. False when a step fails.
bool SetUp(SpawnAttributes& attributes, SpawnApart apart) {
    short flags = POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK;
    if (apart == SpawnApart::NewSession) flags |= POSIX_SPAWN_SETSID;
    if (apart == SpawnApart::NewProcessGroup) flags |= POSIX_SPAWN_SETPGROUP;
    sigset_t all;
    sigfillset(&all);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_t* attr = attributes.get();
    return attributes.initialised() && posix_spawnattr_setflags(attr, flags) == 0 &&
           posix_spawnattr_setpgroup(attr, 0) == 0 &&  // 0: a group whose id is the pid
           posix_spawnattr_setsigdefault(attr, &all) == 0 &&
           posix_spawnattr_setsigmask(attr, &none) == 0;
}

// The three standard descriptors as asked, nothing above them. False when a step fails.
bool SetUp(SpawnFileActions& fileActions, const SpawnOptions& options) {
    posix_spawn_file_actions_t* actions = fileActions.get();
    const auto toNull = [actions](int fd, int flags) {
        return posix_spawn_file_actions_addopen(actions, fd, "/dev/null", flags, 0) == 0;
    };
    return fileActions.initialised() && toNull(STDIN_FILENO, O_RDONLY) &&
           (options.stdoutFd >= 0
                ? posix_spawn_file_actions_adddup2(actions, options.stdoutFd, STDOUT_FILENO) == 0
                : toNull(STDOUT_FILENO, O_WRONLY)) &&
           (options.stderrTarget == SpawnStderr::Shared || toNull(STDERR_FILENO, O_WRONLY)) &&
           posix_spawn_file_actions_addclosefrom_np(actions, STDERR_FILENO + 1) == 0;
}

}  // namespace

pid_t SpawnCommand(const std::vector<std::string>& command, const SpawnOptions& options) {
    if (command.empty()) {
        errno = EINVAL;
        return -1;
    }
    std::vector<char*> argv;
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);

    SpawnAttributes attributes;
    SpawnFileActions actions;
    if (!SetUp(attributes, options.apart) || !SetUp(actions, options)) {
        errno = ENOMEM;  // the settings fail only when they cannot be allocated
        return -1;
    }
    const auto spawn = options.searchPath ? posix_spawnp : posix_spawn;
    pid_t pid = -1;
    const int rc = spawn(&pid, argv[0], actions.get(), attributes.get(), argv.data(), environ);
    if (rc != 0) {
        errno = rc;
        return -1;
    }
    return pid;
}

bool IsLackOfResources(int error) {
    return error == EAGAIN || error == ENOMEM || error == EMFILE || error == ENFILE;
}

std::optional<int> ReapChild(pid_t pid) {
    int status = 0;
    pid_t reaped;
    while ((reaped = waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
    }
    if (reaped != pid) return std::nullopt;
    return status;
}

int OpenProcessDescriptor(pid_t pid) {
    // Through the system call: the C library's wrapper is not declared for C++ in
    // every version.
#ifdef SYS_pidfd_open
    return static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
#else
    (void)pid;
    return -1;
#endif
}

bool WaitForProcessEnd(pid_t pid, int pidFd, Clock::time_point deadline) {
    if (pidFd >= 0) {
        for (;;) {
            pollfd p{pidFd, POLLIN, 0};
            const int wait = PollMilliseconds(deadline);
            const int n = poll(&p, 1, wait);
            if (n > 0) return true;
            if (n == 0 && wait == 0) return false;
            if (n < 0 && errno != EINTR) return true;  // a wait that fails ends the waiting
        }
    }
    // No process descriptors: look without reaping, at short intervals.
    for (;;) {
        siginfo_t info{};
        if (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0) {
            if (errno != EINTR) return true;
        } else if (info.si_pid != 0) {
            return true;
        }
        if (PollMilliseconds(deadline) == 0) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

CommandOutput RunCommandForOutput(const std::vector<std::string>& command,
                                  Clock::time_point deadline, std::size_t maxBytes) {
    CommandOutput output;
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) {
        output.startError = errno;
        return output;
    }
    UniqueFd readEnd(ends[0]);
    UniqueFd writeEnd(ends[1]);
    SpawnOptions options;
    options.stdoutFd = writeEnd.get();
    options.searchPath = true;
    const pid_t pid = SpawnCommand(command, options);
    if (pid <= 0) {
        output.startError = errno;
        return output;
    }
    writeEnd.reset();  // the command's stdout ends when the command's copy closes
    const UniqueFd pidFd(OpenProcessDescriptor(pid));  // the child cannot have been reaped yet

    bool ended = false;
    char buffer[64 * 1024];
    while (output.text.size() < maxBytes) {
        const int wait = PollMilliseconds(deadline);
        if (wait == 0) break;
        if (!readEnd.valid()) {
            ended = WaitForProcessEnd(pid, pidFd.get(), deadline);
            break;
        }
        pollfd p{readEnd.get(), POLLIN, 0};
        const int n = poll(&p, 1, wait);
        if (n < 0 && errno != EINTR) break;
        if (n <= 0) continue;  // interrupted, or a step of a far deadline
        const ssize_t got = read(readEnd.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            readEnd.reset();  // end of its output: wait for its end
            continue;
        }
        output.text.append(buffer, static_cast<std::size_t>(got));
    }
    if (!ended) kill(pid, SIGKILL);
    const std::optional<int> status = ReapChild(pid);
    output.exitedCleanly = ended && status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0;
    if (output.text.size() > maxBytes) output.text.resize(maxBytes);
    return output;
}

}  // namespace platform
