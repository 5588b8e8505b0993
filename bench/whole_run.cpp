#include "bench/whole_run.h"

#include <unistd.h>

#include <QFile>
#include <chrono>
#include <cstdlib>

#include "platform/process_group.h"

namespace {

using Clock = std::chrono::steady_clock;

// CPU seconds (user and system) that pid used itself, not counting its children.
double OwnCpuSeconds(pid_t pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return 0;
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    // Fields 14 and 15 of the line (utime, stime), counted after the name from 3.
    const double ticks = fields.value(11).toDouble() + fields.value(12).toDouble();
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Bytes that pid caused to be written to storage ("write_bytes"), less those of files
// deleted before they reached it.
qint64 WrittenBytes(pid_t pid) {
    QFile io(QStringLiteral("/proc/%1/io").arg(pid));
    if (!io.open(QIODevice::ReadOnly)) return -1;
    qint64 written = 0, cancelled = 0;
    for (const QByteArray& line : io.readAll().split('\n')) {
        if (line.startsWith("write_bytes:")) written = line.mid(12).trimmed().toLongLong();
        if (line.startsWith("cancelled_write_bytes:"))
            cancelled = line.mid(22).trimmed().toLongLong();
    }
    return written - cancelled;
}

}  // namespace

RunTimes RunToEnd(const QString& program, const QStringList& arguments) {
    const Clock::time_point start = Clock::now();
    platform::GroupProcess process;
    if (!process.start(program, arguments)) std::abort();
    process.waitForEnd(600'000);
    RunTimes times;
    times.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    times.ownCpuSeconds = OwnCpuSeconds(process.pid());
    times.writtenBytes = WrittenBytes(process.pid());
    process.stop();
    return times;
}
