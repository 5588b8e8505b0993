/*
 * Implements the shared test helpers: a temporary folder whose file paths all build on path() and
 * its trailing slash, whole-file reads and writes that throw std::runtime_error on failure, an
 * environment variable set for a scope, and a program run under a time limit. The folder's write
 * and read go through WriteFileBytes and ReadFileBytes, so a write creates any missing parent
 * folders.
 */
#include "tests/support/test_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <stdexcept>

namespace testing_support {

TempFolder::TempFolder() {
    // Throwing here keeps every later path() from naming a folder that was never made.
    if (!dir_.isValid()) throw std::runtime_error("cannot create a temporary folder");
}

QString TempFolder::path() const { return dir_.path() + QLatin1Char('/'); }

QString TempFolder::file(const QString& relative) const { return path() + relative; }

void TempFolder::write(const QString& relative, const QByteArray& bytes) const {
    WriteFileBytes(file(relative), bytes);
}

void TempFolder::writeExecutable(const QString& relative, const QByteArray& bytes) const {
    write(relative, bytes);
    // This gives mode 0750: the owner may read, write and run the file, the group may read and run
    // it, and others get nothing.
    QFile::setPermissions(file(relative), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                              QFileDevice::ExeGroup);
}

QByteArray TempFolder::read(const QString& relative) const { return ReadFileBytes(file(relative)); }

bool TempFolder::exists(const QString& relative) const { return QFileInfo::exists(file(relative)); }

void TempFolder::makeFolder(const QString& relative) const { QDir().mkpath(file(relative)); }

TempProgramFolder::TempProgramFolder() {
    makeFolder(QStringLiteral("page"));
    makeFolder(QStringLiteral("filter"));
}

QByteArray ReadFileBytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read " + path.toStdString());
    return f.readAll();
}

void WriteFileBytes(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    // A short write fails here just as a failed open does.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

ScopedEnv::ScopedEnv(const char* name, const QByteArray& value)
    : name_(name), wasSet_(qEnvironmentVariableIsSet(name)), saved_(qgetenv(name)) {
    qputenv(name, value);
}

ScopedEnv::~ScopedEnv() {
    if (wasSet_)
        qputenv(name_, saved_);
    else
        qunsetenv(name_);
}

QString DistFolder() { return QStringLiteral(FENDRIK_DIST_DIR "/"); }

ProgramResult RunProgram(const QString& program, const QStringList& arguments, int timeoutMs,
                         const QString& workingFolder) {
    QProcess process;
    if (!workingFolder.isEmpty()) process.setWorkingDirectory(workingFolder);
    // With stdin on the null device, a program that reads its input sees end of file at once
    // instead of waiting.
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, arguments);
    ProgramResult result;
    // A program that never starts gives the default result: exitCode -1 and finished false.
    if (!process.waitForStarted(10000)) return result;
    result.finished = process.waitForFinished(timeoutMs);
    if (!result.finished) {
        // After the time limit the program is killed and given up to five seconds to end, so what
        // it wrote before can still be read.
        process.kill();
        process.waitForFinished(5000);
    }
    // A crash or a kill gives -1, so exitCode 0 means only an ordinary successful exit.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

}  // namespace testing_support
