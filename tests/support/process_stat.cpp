/*
 * Reads a process's /proc stat line and picks out its state, parent, process group and session.
 * ProcessIsRunning builds on that read, so a process whose line cannot be read counts as not
 * running.
 */
#include "tests/support/process_stat.h"

#include <QByteArray>
#include <QFile>
#include <QList>

namespace testing_support {

std::optional<ProcessStat> ReadProcessStat(qint64 pid) {
    if (pid <= 0) return std::nullopt;
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray line = file.readAll();
    // The fields follow the command name, which may itself hold blanks and ')'.
    const qsizetype close = line.lastIndexOf(')');
    if (close < 0) return std::nullopt;
    // The fields begin two bytes past the last ')', after its blank. For example "123 (a) b) S 1
    // 123 123 ..." gives fields[0] "S", then parent 1, group 123 and session 123.
    const QList<QByteArray> fields = line.mid(close + 2).split(' ');
    if (fields.size() < 4 || fields[0].isEmpty()) return std::nullopt;
    return ProcessStat{fields[0].at(0), fields[1].toLongLong(), fields[2].toLongLong(),
                       fields[3].toLongLong()};
}

bool ProcessIsRunning(qint64 pid) {
    const std::optional<ProcessStat> stat = ReadProcessStat(pid);
    return stat && stat->state != 'Z' && stat->state != 'X';
}

}  // namespace testing_support
