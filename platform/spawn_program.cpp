#include "platform/spawn_program.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QFile>
#include <csignal>
#include <string>
#include <vector>

extern char** environ;

namespace platform {

namespace {

// The argument vector: the program's path and its arguments as file-system bytes.
class SpawnArguments {
public:
    SpawnArguments(const QString& program, const QStringList& arguments) {
        words_.push_back(QFile::encodeName(program).toStdString());
        for (const QString& a : arguments) words_.push_back(QFile::encodeName(a).toStdString());
        for (std::string& w : words_) argv_.push_back(w.data());
        argv_.push_back(nullptr);
    }
    SpawnArguments(const SpawnArguments&) = delete;
    SpawnArguments& operator=(const SpawnArguments&) = delete;

    const char* program() const { return argv_[0]; }
    char* const* argv() const { return argv_.data(); }

private:
    std::vector<std::string> words_;
    std::vector<char*> argv_;
};

}  // namespace

pid_t SpawnProgram(const QString& program, const QStringList& arguments, SpawnApart apart,
                   SpawnStderr stderrTarget) {
    const SpawnArguments command(program, arguments);

    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    const short apartFlag =
        apart == SpawnApart::NewSession ? POSIX_SPAWN_SETSID : POSIX_SPAWN_SETPGROUP;
    posix_spawnattr_setflags(&attr, apartFlag | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    posix_spawnattr_setpgroup(&attr, 0);  // 0: a new group whose id is the child's pid
    sigset_t all;
    sigfillset(&all);
    posix_spawnattr_setsigdefault(&attr, &all);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attr, &none);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    if (stderrTarget == SpawnStderr::Null)
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);

    pid_t pid = -1;
    const int rc = posix_spawn(&pid, command.program(), &actions, &attr, command.argv(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    return rc == 0 ? pid : -1;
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

}  // namespace platform
