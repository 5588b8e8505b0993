/*
 * Converts program and arguments to file-system bytes and starts them through SpawnCommand, with
 * stdout on /dev/null and without a PATH lookup, so program is used as given.
 */
#include "platform/spawn_program.h"

#include <QFile>
#include <string>
#include <vector>

namespace platform {

pid_t SpawnProgram(const QString& program, const QStringList& arguments, SpawnApart apart,
                   SpawnStderr stderrTarget) {
    std::vector<std::string> command{QFile::encodeName(program).toStdString()};
    for (const QString& a : arguments) command.push_back(QFile::encodeName(a).toStdString());
    SpawnOptions options;
    options.apart = apart;
    options.stderrTarget = stderrTarget;
    return SpawnCommand(command, options);
}

}  // namespace platform
