// Helpers shared by every test suite: a temporary program folder laid out like the
// real one, reading and writing whole files, and running a built program.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace testing_support {

// A fresh folder that is removed with the object. For a program folder it holds
// page/ and filter/ as the build lays them out.
class TempFolder {
public:
    TempFolder();
    // Path of the folder, with a trailing "/".
    QString path() const;
    // path() + relative; parent folders of a written file are created as needed.
    QString file(const QString& relative) const;
    void write(const QString& relative, const QByteArray& bytes) const;
    // write, then make the file runnable: stand-in programs and converter scripts.
    void writeExecutable(const QString& relative, const QByteArray& bytes) const;
    QByteArray read(const QString& relative) const;
    bool exists(const QString& relative) const;
    void makeFolder(const QString& relative) const;

private:
    QTemporaryDir dir_;
};

// A TempFolder with page/ and filter/ in it.
class TempProgramFolder : public TempFolder {
public:
    TempProgramFolder();
    QString filter() const { return file(QStringLiteral("filter/")); }
    QString page() const { return file(QStringLiteral("page/")); }
};

QByteArray ReadFileBytes(const QString& path);
void WriteFileBytes(const QString& path, const QByteArray& bytes);

// The folder the build lays out as the ready program folder (with a trailing "/").
QString DistFolder();

struct ProgramResult {
    int exitCode = -1;
    bool finished = false;  // false: it did not end within the time limit and was killed
    QByteArray out;
    QByteArray err;
};

// Sets an environment variable for the life of the object, then restores it (or
// unsets it when it was not set before).
class ScopedEnv {
public:
    ScopedEnv(const char* name, const QByteArray& value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    bool wasSet_;
    QByteArray saved_;
};

// Runs program with arguments and waits up to timeoutMs for it to end.
ProgramResult RunProgram(const QString& program, const QStringList& arguments,
                         int timeoutMs = 60000, const QString& workingFolder = QString());

}  // namespace testing_support
