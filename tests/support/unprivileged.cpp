/*
 * Runs test code and programs as the unprivileged user when the test process is root, and
 * unchanged otherwise. Test code runs in a forked child that drops its groups and ids, a started
 * program runs through setpriv, and a test's files are handed over so that user can reach them.
 */
#include "tests/support/unprivileged.h"

#include <QDirIterator>
#include <QFile>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

namespace {

bool IsRoot() { return geteuid() == 0; }

}  // namespace

bool BecomeUser(uid_t user) {
    // As setpriv below: root's supplementary groups go too, or a file of such a group
    // would still be open to the user.
    return setgroups(0, nullptr) == 0 && setgid(user) == 0 && setuid(user) == 0;
}

bool RunWithoutPrivileges(const std::function<bool()>& body) {
    const pid_t child = fork();
    if (child == 0) {
        // Exit status 2 marks a failed drop of privileges and 1 a body that returned false; the
        // parent sees both only as false.
        if (IsRoot() && !BecomeUser(kUnprivilegedUser)) _exit(2);
        // _exit skips the atexit handlers and stdio flushing that belong to the parent's copy of
        // the process.
        _exit(body() ? 0 : 1);
    }
    if (child < 0) return false;
    int status = 0;
    if (waitpid(child, &status, 0) != child) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::pair<QString, QStringList> WithoutPrivileges(const QString& program,
                                                  const QStringList& arguments) {
    if (!IsRoot()) return {program, arguments};
    const QString id = QString::number(kUnprivilegedUser);
    return {
        QStringLiteral("/usr/bin/setpriv"),
        QStringList{"--reuid=" + id, "--regid=" + id, "--clear-groups", "--", program} + arguments};
}

ProgramResult RunProgramWithoutPrivileges(const QString& program, const QStringList& arguments,
                                          int timeoutMs) {
    const auto [command, commandArguments] = WithoutPrivileges(program, arguments);
    return RunProgram(command, commandArguments, timeoutMs);
}

void HandToUnprivilegedUser(const QString& path) {
    if (!IsRoot()) return;
    const auto hand = [](const QString& file) {
        (void)lchown(QFile::encodeName(file).constData(), kUnprivilegedUser, kUnprivilegedUser);
    };
    hand(path);
    QDirIterator below(path, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDirIterator::Subdirectories);
    while (below.hasNext()) hand(below.next());
}

}  // namespace testing_support
