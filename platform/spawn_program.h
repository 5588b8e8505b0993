// Starting a helper program from Qt strings, the way both kinds of started process
// (BackgroundProcess, GroupProcess) come about: SpawnCommand (process_spawn.h) with the
// program and arguments as file-system bytes, stdin and stdout on /dev/null.
#pragma once

#include <sys/types.h>

#include <QString>
#include <QStringList>

#include "platform/process_spawn.h"

namespace platform {

// Starts program with arguments; the new process's id, or -1 when it cannot be started
// (for instance when the file does not exist or is not executable).
pid_t SpawnProgram(const QString& program, const QStringList& arguments, SpawnApart apart,
                   SpawnStderr stderrTarget);

}  // namespace platform
