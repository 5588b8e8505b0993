// The fields of /proc/<pid>/stat that tests look at: whether a process still runs,
// who its parent is, which process group and session it is in.
#pragma once

#include <QtGlobal>
#include <optional>

namespace testing_support {

struct ProcessStat {
    char state = 0;  // 'R', 'S', ...; 'Z' for an unreaped zombie
    qint64 parent = -1;
    qint64 group = -1;
    qint64 session = -1;
};

// The stat line of pid, or nothing when there is no such process.
std::optional<ProcessStat> ReadProcessStat(qint64 pid);

// Whether pid is a process that has not ended (neither gone nor a zombie).
bool ProcessIsRunning(qint64 pid);

}  // namespace testing_support
