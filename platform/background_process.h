// A program started to run on its own, the way the search program starts the index
// builder: no shell, not waited for, in a session of its own (so a signal meant for
// the starting program's terminal does not reach it), stdin and stdout on /dev/null,
// stderr shared with the starting program (or on /dev/null), no other inherited file
// descriptors. It
// goes on running when the starting program ends. Unlike a plain detached start, the
// starting program can still ask whether it has ended, and the process is reaped as
// soon as it ends, so no zombie is left behind, even when nobody asks.
#pragma once

#include <sys/types.h>

#include <QString>
#include <QStringList>
#include <memory>

#include "platform/process_spawn.h"

namespace platform {

class BackgroundProcess {
public:
    // Starts program with arguments. Returns nullptr when it cannot be started (for
    // instance when the file does not exist or is not executable). Call it on the
    // thread of the QCoreApplication: the reaping runs in that thread's event loop.
    static std::shared_ptr<BackgroundProcess> Start(
        const QString& program, const QStringList& arguments,
        SpawnStderr stderrTarget = SpawnStderr::Shared);

    // True once the process has ended. Reaps it at once when it has.
    bool HasEnded() const;

    pid_t pid() const;

private:
    struct State;  // shared with the event-loop reaper, which outlives this handle
    static void ReapWhenEnded(const std::shared_ptr<State>& state);

    BackgroundProcess() = default;
    std::shared_ptr<State> state_;
};

}  // namespace platform
