// Timing a whole program run from the outside: wall time, the CPU time of the program
// itself (not its children) and the bytes it caused to be written to storage, read
// from /proc while the ended process is not reaped yet.
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

struct RunTimes {
    double wallSeconds = 0;
    double ownCpuSeconds = 0;
    qint64 writtenBytes = 0;
};

// Runs program with arguments to its end (at most ten minutes).
RunTimes RunToEnd(const QString& program, const QStringList& arguments);
