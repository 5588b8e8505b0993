// Starting a helper program with posix_spawn, the one way both kinds of started process
// (BackgroundProcess, GroupProcess) come about: no shell, program and arguments going as
// file-system bytes one word each; stdin and stdout on /dev/null; no descriptor above
// stderr passed on (the starter's lock and open index files stay its own); every signal
// at its default and none blocked, so nothing the starter ignores or blocks is passed on.
#pragma once

#include <sys/types.h>

#include <QString>
#include <QStringList>

namespace platform {

// Where the new process stands apart from its starter: a session of its own (a signal
// meant for the starter's terminal does not reach it), or a process group of its own
// (so that it can be stopped with everything it started).
enum class SpawnApart { NewSession, NewProcessGroup };

// What the new process's stderr is: the starter's, or /dev/null.
enum class SpawnStderr { Shared, Null };

// Starts program with arguments; the new process's id, or -1 when it cannot be started
// (for instance when the file does not exist or is not executable).
pid_t SpawnProgram(const QString& program, const QStringList& arguments, SpawnApart apart,
                   SpawnStderr stderrTarget);

// A descriptor that becomes readable when the process pid ends; -1 when the kernel offers
// none. Open it before the process can have been reaped, so that pid still names it.
int OpenProcessDescriptor(pid_t pid);

}  // namespace platform
