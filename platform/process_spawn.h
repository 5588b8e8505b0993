// Starting a program with posix_spawn, the one way every program here starts another:
// no shell, program and arguments going as bytes one word each; stdin on /dev/null,
// stdout on /dev/null or a pipe of the starter; no descriptor above stderr passed on (the
// starter's lock and open index files stay its own); every signal at its default and none
// blocked, so nothing the starter ignores or blocks is passed on. Plain C++ with no Qt:
// the converter runs its helper tools with it too.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Where the new process stands apart from its starter: in the starter's process group
// (so that whatever stops the starter's group stops it too), a session of its own (a
// signal meant for the starter's terminal does not reach it), or a process group of its
// own (so that it can be stopped with everything it started).
enum class SpawnApart { StarterGroup, NewSession, NewProcessGroup };

// What the new process's stderr is: the starter's, or /dev/null.
enum class SpawnStderr { Shared, Null };

struct SpawnOptions {
    SpawnApart apart = SpawnApart::StarterGroup;
    SpawnStderr stderrTarget = SpawnStderr::Null;
    int stdoutFd = -1;        // where stdout goes; -1: /dev/null
    bool searchPath = false;  // a program name without "/" is looked up on PATH
};

// Starts command[0] with the rest of command as its arguments; the new process's id, or
// -1 with errno saying why when it cannot be started (the file does not exist or is not
// executable, no process or memory could be had for it).
pid_t SpawnCommand(const std::vector<std::string>& command, const SpawnOptions& options);

// Waits for the child pid to end and reaps it; its wait status, or nothing when pid names
// no child of this process.
std::optional<int> ReapChild(pid_t pid);

// A descriptor that becomes readable when the process pid ends; -1 when the kernel offers
// none. Open it before the process can have been reaped, so that pid still names it.
int OpenProcessDescriptor(pid_t pid);

// Waits until the child pid (not yet reaped; pidFd its process descriptor or -1) has
// ended, without reaping it. True when it has ended (or can no longer be waited for);
// false when deadline passes first.
bool WaitForProcessEnd(pid_t pid, int pidFd, std::chrono::steady_clock::time_point deadline);

// Whether error (an errno) tells that a process could not be had for want of resources
// (a process limit reached, no memory, no descriptors), which may pass; not that the
// program is missing or cannot be run.
bool IsLackOfResources(int error);

struct CommandOutput {
    std::string text;            // what it wrote to stdout, at most the cap
    bool exitedCleanly = false;  // ended by itself with exit code 0
    int startError = 0;          // why it could not be started (an errno); 0 when it was
};

// Runs command (looked up on PATH; in the starter's process group, so that stopping the
// starter's group stops it too; stderr on /dev/null) and reads its stdout. The command is
// killed when it writes maxBytes or more, or when deadline passes.
CommandOutput RunCommandForOutput(const std::vector<std::string>& command,
                                  std::chrono::steady_clock::time_point deadline,
                                  std::size_t maxBytes);

}  // namespace platform
