// An exclusive advisory lock on a file (flock), so that two processes of the same
// program can tell that one of them is already at work. The lock belongs to this
// process alone: programs it starts do not inherit it, and it goes away when the
// process ends, however it ends.
#pragma once

#include <QString>

namespace platform {

class ExclusiveFileLock {
public:
    enum class Result {
        Locked,        // this process holds the lock now
        HeldElsewhere, // another process holds it
        Unavailable,   // the lock file cannot be created or opened
    };

    ExclusiveFileLock() = default;
    ExclusiveFileLock(const ExclusiveFileLock&) = delete;
    ExclusiveFileLock& operator=(const ExclusiveFileLock&) = delete;
    ~ExclusiveFileLock();

    // Opens path (creating it when missing) and takes the lock without waiting. The
    // file is left in place afterwards: removing it would let a third process lock a
    // new file of the same name while the old one is still held.
    Result tryLock(const QString& path);
    // The same, waiting for a holder to let go; HeldElsewhere is never returned.
    Result lock(const QString& path);
    void unlock();

private:
    Result take(const QString& path, bool wait);

    int fd_ = -1;
};

}  // namespace platform
