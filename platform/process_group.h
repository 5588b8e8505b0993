// A helper program run in a process group of its own, so that it can be stopped whole:
// the program and everything it started. The index builder runs each document
// converter this way; a converter that hangs, or leaves a child behind, must not stay
// running after the index builder has given up on it.
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <sys/types.h>

#include "platform/unique_fd.h"

namespace platform {

class GroupProcess {
public:
    GroupProcess() = default;
    GroupProcess(const GroupProcess&) = delete;
    GroupProcess& operator=(const GroupProcess&) = delete;
    // A group still running is killed and its leader reaped.
    ~GroupProcess();

    // Starts program with arguments (no shell) as the leader of a new process group,
    // with stdin, stdout and stderr on /dev/null, the caller's environment and current
    // folder. False when it cannot be started. With maxFileBytes above 0, no process of
    // the group can make a file larger than that (RLIMIT_FSIZE; the caller's own limit
    // holds when it is lower).
    bool start(const QString& program, const QStringList& arguments, qint64 maxFileBytes = 0);

    // Waits up to milliseconds for the leader to end. True when it has ended (or can
    // no longer be waited for); false on a time-out. The leader is not reaped here, so
    // its process group cannot be taken over by another process before stop().
    bool waitForEnd(int milliseconds);

    // Kills every process left in the group and reaps the leader. Safe to call more
    // than once, and on a process that was never started.
    void stop();

    // The leader's process id while it is started and not yet reaped by stop(); -1 else.
    pid_t pid() const { return pid_; }

    // After stop(): the leader's exit code when it ended by itself, -1 when it was killed
    // or never started.
    int exitCode() const { return exitCode_; }

private:
    pid_t pid_ = -1;
    int exitCode_ = -1;
    UniqueFd pidFd_;  // none when the kernel offers no process descriptors
};

}  // namespace platform
