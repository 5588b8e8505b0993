// Starting a program to run on its own and reaping it when it ends; see background_process.h.
#include "platform/background_process.h"

#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>

#include "platform/spawn_program.h"
#include "platform/unique_fd.h"

namespace platform {

struct BackgroundProcess::State {
    pid_t pid = -1;
    bool ended = false;
    UniqueFd pidFd;  // the process descriptor the reaper waits on, while it waits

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

// Reaps the process from the event loop as soon as it ends, through a process
// descriptor that becomes readable then; without one (an old kernel), by looking once
// a second. The reaper belongs to the application object and deletes itself after.
void BackgroundProcess::ReapWhenEnded(const std::shared_ptr<State>& state) {
    QObject* owner = QCoreApplication::instance();
    state->pidFd.reset(OpenProcessDescriptor(state->pid));
    if (state->pidFd.valid()) {
        auto* notifier = new QSocketNotifier(state->pidFd.get(), QSocketNotifier::Read, owner);
        QObject::connect(notifier, &QSocketNotifier::activated, notifier, [state, notifier] {
            if (!state->TryReap()) return;
            notifier->setEnabled(false);
            state->pidFd.reset();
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
                                                            const QStringList& arguments,
                                                            SpawnStderr stderrTarget) {
    const pid_t pid = SpawnProgram(program, arguments, SpawnApart::NewSession, stderrTarget);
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
