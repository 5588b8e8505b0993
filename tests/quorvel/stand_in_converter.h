// Helpers of the index builder's end-to-end tests: a program folder with stand-in
// converter scripts (filter/xdoc2txt) and a copy of a built index builder, and a look
// at whether a process the stand-ins started is still running.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QThread>

#include "tests/support/process_stat.h"
#include "tests/support/test_files.h"

namespace quorvel_testing {

// Writes a stand-in converter, "#!/bin/sh" and body, as filter/xdoc2txt.
inline void WriteConverter(const testing_support::TempProgramFolder& folder,
                           const QByteArray& body) {
    folder.writeExecutable(QStringLiteral("filter/xdoc2txt"), "#!/bin/sh\n" + body);
}

// Whether pid still runs after up to waitMs: a process killed a moment ago may take
// that long to be gone.
inline bool ProcessStillRunningAfter(qint64 pid, int waitMs = 3000) {
    for (int waited = 0; testing_support::ProcessIsRunning(pid); waited += 10) {
        if (waited >= waitMs) return true;
        QThread::msleep(10);
    }
    return false;
}

// The pid a stand-in wrote into the file at path (one decimal number), or -1.
inline qint64 ReadPid(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    bool ok = false;
    const qint64 pid = f.readAll().trimmed().toLongLong(&ok);
    return ok ? pid : -1;
}

}  // namespace quorvel_testing
