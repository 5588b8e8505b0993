// Root may read and write any file, and CI runs as root: a test of what the programs do
// when the system refuses them a file runs that part as the unprivileged user nobody.
#pragma once

#include <sys/types.h>

#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

#include "tests/support/test_files.h"

namespace testing_support {

// The unprivileged user nobody, and a second unprivileged user, with no account, for
// tests of what one user can do to another (both are only taken on as root).
inline constexpr uid_t kUnprivilegedUser = 65534;
inline constexpr uid_t kOtherUnprivilegedUser = 65533;

// Makes this process user (uid and gid, no supplementary groups); true when it worked.
// Safe in a child forked from a process with threads.
bool BecomeUser(uid_t user);

// Runs body in a forked child, as nobody when this process is root; true when body
// returned true there. body must not start threads or use the event loop.
bool RunWithoutPrivileges(const std::function<bool()>& body);

// The program and arguments that run program as nobody when this process is root (and
// as they are otherwise): for a program the test starts and watches itself.
std::pair<QString, QStringList> WithoutPrivileges(const QString& program,
                                                  const QStringList& arguments);

// RunProgram, with the program run as nobody when this process is root.
ProgramResult RunProgramWithoutPrivileges(const QString& program, const QStringList& arguments,
                                          int timeoutMs = 60000);

// Makes path and everything below it nobody's when this process is root, so that nobody
// reaches the files a test made (a temporary folder is its maker's alone).
void HandToUnprivilegedUser(const QString& path);

}  // namespace testing_support
