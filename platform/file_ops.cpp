/*
 * Each function wraps one POSIX call on paths encoded by QFile::encodeName and reports whether it
 * succeeded.
 */
#include "platform/file_ops.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <cstdio>

namespace platform {

bool RenameOver(const QString& from, const QString& to) {
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

bool HardLink(const QString& existing, const QString& link) {
    return ::link(QFile::encodeName(existing).constData(), QFile::encodeName(link).constData()) ==
           0;
}

bool RemoveFileIfPresent(const QString& path) {
    // errno is read only when unlink fails; ENOENT means nothing was there.
    return ::unlink(QFile::encodeName(path).constData()) == 0 || errno == ENOENT;
}

bool CreateEmptyOwnerOnlyFile(const QString& path) {
    // O_NONBLOCK keeps a FIFO from holding the open, and 0600 applies only to a new file, so an
    // existing one is reset by fchmod below.
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    struct stat st {};
    // Emptied only once it is known to be a regular file.
    bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ftruncate(fd, 0) == 0 &&
              fchmod(fd, 0600) == 0;
    // The file is closed even after a failed step, and a failed close fails the result too.
    ok = ::close(fd) == 0 && ok;
    return ok;
}

}  // namespace platform
