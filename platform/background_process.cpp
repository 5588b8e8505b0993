// Starting a program to run on its own and reaping it when it ends; see background_process.h.
#include "platform/background_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <csignal>

#include "platform/spawn_arguments.h"

extern char** environ;

namespace platform {

struct BackgroundProcess::State {
    pid_t pid = -1;
    bool ended = false;

    // Reaps the process when it has ended; it is our child until then, so its pid
    // cannot name another process.
    bool TryReap() {
        if (ended) return true;
        int status = 0;
        pid_t r;
        do {
            r = waitpid(pid, &status, WNOHANG);
        } while (r < 0 && errno == EINTR);
        if (r == pid || (r < 0 && errno == ECHILD)) ended = true;
        return ended;
    }
};

namespace {

pid_t Spawn(const QString& program, const QStringList& arguments) {
    const SpawnArguments command(program, arguments);

    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(&attr,
                             POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    // Nothing the starting program blocks or ignores is passed on.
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
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);

    pid_t pid = -1;
    const int rc = posix_spawn(&pid, command.program(), &actions, &attr, command.argv(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    return rc == 0 ? pid : -1;
}

}  // namespace

// Reaps the process from the event loop as soon as it ends, through a process
// descriptor that becomes readable then; without one (an old kernel), by looking once
// a second. The reaper belongs to the application object and deletes itself after.
void BackgroundProcess::ReapWhenEnded(const std::shared_ptr<State>& state) {
    QObject* owner = QCoreApplication::instance();
    // Called directly: the C library's header for this lacks C linkage for C++.
    const int pidFd = static_cast<int>(syscall(SYS_pidfd_open, state->pid, 0));
    if (pidFd >= 0) {
        auto* notifier = new QSocketNotifier(pidFd, QSocketNotifier::Read, owner);
        QObject::connect(notifier, &QSocketNotifier::activated, notifier, [state, notifier, pidFd] {
            if (!state->TryReap()) return;
            notifier->setEnabled(false);
            close(pidFd);
            notifier->deleteLater();
        });
        return;
    }
    auto* timer = new QTimer(owner);
    QObject::connect(timer, &QTimer::timeout, timer, [state, timer] {
        if (!state->TryReap()) return;
        timer->stop();
        timer->deleteLater();
    });
    timer->start(1000);
}

std::shared_ptr<BackgroundProcess> BackgroundProcess::Start(const QString& program,
                                                            const QStringList& arguments) {
    const pid_t pid = Spawn(program, arguments);
    if (pid <= 0) return nullptr;
    std::shared_ptr<BackgroundProcess> process(new BackgroundProcess);
    process->state_ = std::make_shared<State>();
    process->state_->pid = pid;
    ReapWhenEnded(process->state_);
    return process;
}

bool BackgroundProcess::HasEnded() const { return state_->TryReap(); }

pid_t BackgroundProcess::pid() const { return state_->pid; }

}  // namespace platform
