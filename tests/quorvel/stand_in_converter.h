// Helpers of the index builder's end-to-end tests: a program folder with stand-in
// converter scripts (filter/xdoc2txt) and a copy of a built index builder, and a look
// at whether a process the stand-ins started is still running.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include "tests/support/process_stat.h"
#include "tests/support/test_files.h"
#include "tests/support/wait_until.h"

namespace quorvel_testing {

// Writes a stand-in converter, "#!/bin/sh" and body, as filter/xdoc2txt.
inline void WriteConverter(const testing_support::TempProgramFolder& folder,
                           const QByteArray& body) {
    folder.writeExecutable(QStringLiteral("filter/xdoc2txt"), "#!/bin/sh\n" + body);
}

// Whether pid still runs after a generous wait: a process killed a moment ago may take a
// while to be gone on a busy machine.
inline bool ProcessStillRunningAfter(qint64 pid) {
    return !testing_support::WaitUntil([pid] { return !testing_support::ProcessIsRunning(pid); });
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
