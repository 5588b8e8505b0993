// Root may read and write any file, and CI runs as root: a test of what the programs do
// when the system refuses them a file runs that part as the unprivileged user nobody.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "tests/support/test_files.h"

namespace testing_support {

// Runs body in a forked child, as nobody when this process is root; true when body
// returned true there. body must not start threads or use the event loop.
bool RunWithoutPrivileges(const std::function<bool()>& body);

// RunProgram, with the program run as nobody when this process is root.
ProgramResult RunProgramWithoutPrivileges(const QString& program, const QStringList& arguments,
                                          int timeoutMs = 60000);

// Makes path and everything below it nobody's when this process is root, so that nobody
// reaches the files a test made (a temporary folder is its maker's alone).
void HandToUnprivilegedUser(const QString& path);

}  // namespace testing_support
