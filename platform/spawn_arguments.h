// The argument vector of a program started with posix_spawn: the program's path and
// its arguments as file-system bytes, one word each, never through a shell.
#pragma once

#include <QFile>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

namespace platform {

class SpawnArguments {
public:
    SpawnArguments(const QString& program, const QStringList& arguments) {
        words_.push_back(QFile::encodeName(program).toStdString());
        for (const QString& a : arguments) words_.push_back(QFile::encodeName(a).toStdString());
        for (std::string& w : words_) argv_.push_back(w.data());
        argv_.push_back(nullptr);
    }
    SpawnArguments(const SpawnArguments&) = delete;
    SpawnArguments& operator=(const SpawnArguments&) = delete;

    const char* program() const { return argv_[0]; }
    char* const* argv() const { return argv_.data(); }

private:
    std::vector<std::string> words_;
    std::vector<char*> argv_;
};

}  // namespace platform
