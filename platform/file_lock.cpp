#include "platform/file_lock.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

ExclusiveFileLock::~ExclusiveFileLock() { unlock(); }

ExclusiveFileLock::Result ExclusiveFileLock::tryLock(const QString& path) {
    return take(path, /*wait=*/false);
}

ExclusiveFileLock::Result ExclusiveFileLock::lock(const QString& path) {
    return take(path, /*wait=*/true);
}

ExclusiveFileLock::Result ExclusiveFileLock::take(const QString& path, bool wait) {
    unlock();
    const QByteArray name = QFile::encodeName(path);
    // O_CLOEXEC: a converter started during the run must not keep the lock alive.
    // O_NONBLOCK: a FIFO in the place of the lock file must not hold the program.
    int fd = open(name.constData(), O_RDWR | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
    // flock needs no write access: a lock file this user may not write (left by a run
    // of another user) must still keep two runs apart.
    if (fd < 0 && errno == EACCES) fd = open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return Result::Unavailable;
    int rc;
    do {
        rc = flock(fd, wait ? LOCK_EX : LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const bool held = errno == EWOULDBLOCK;
        close(fd);
        return held ? Result::HeldElsewhere : Result::Unavailable;
    }
    fd_ = fd;
    return Result::Locked;
}

void ExclusiveFileLock::unlock() {
    if (fd_ < 0) return;
    close(fd_);  // closing the only descriptor releases the lock
    fd_ = -1;
}

}  // namespace platform
