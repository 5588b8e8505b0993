// The exclusive lock that keeps two index runs apart.
#include "platform/file_lock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <atomic>
#include <thread>

#include "tests/support/test_files.h"
#include "tests/support/unprivileged.h"
#include "tests/support/wait_until.h"

namespace {

using Result = platform::ExclusiveFileLock::Result;

// Only one `ExclusiveFileLock` holds the lock at a time, even within this one process. Releasing
// it lets the other take it, and the lock file itself survives the release.
TEST(ExclusiveFileLock, OneHolderAtATimeUntilReleased) {
    testing_support::TempFolder folder;
    const QString path = folder.file("quorvel.lock");
    platform::ExclusiveFileLock first;
    platform::ExclusiveFileLock second;
    // `tryLock` answers at once: `Locked` for the first holder, and `HeldElsewhere` rather than a
    // wait for the second.
    EXPECT_EQ(first.tryLock(path), Result::Locked);
    // A second open of the file is another holder, as another process would be.
    EXPECT_EQ(second.tryLock(path), Result::HeldElsewhere);
    first.unlock();
    EXPECT_EQ(second.tryLock(path), Result::Locked);
    EXPECT_TRUE(folder.exists("quorvel.lock"));  // left in place for the next holder
}

// The holder leaves scope inside the braces, so only its destructor can have released the lock
// that `next` then takes.
TEST(ExclusiveFileLock, ReleasedWhenTheHolderGoesAway) {
    testing_support::TempFolder folder;
    const QString path = folder.file("quorvel.lock");
    {
        platform::ExclusiveFileLock held;
        ASSERT_EQ(held.tryLock(path), Result::Locked);
    }
    platform::ExclusiveFileLock next;
    EXPECT_EQ(next.tryLock(path), Result::Locked);
}

// `lock()`, unlike `tryLock`, is expected to block. The test shows it is still blocked by finding
// the waiting thread's entry in /proc/locks, not by sleeping for a set time.
TEST(ExclusiveFileLock, LockWaitsUntilTheHolderLetsGo) {
    testing_support::TempFolder folder;
    const QString path = folder.file("srep.lock");
    platform::ExclusiveFileLock holder;
    ASSERT_EQ(holder.tryLock(path), Result::Locked);
    struct stat file {};
    ASSERT_EQ(stat(QFile::encodeName(path).constData(), &file), 0);
    // A waiter shows in /proc/locks as a line "-> FLOCK ... major:minor:inode ...".
    const QByteArray inode = ':' + QByteArray::number(quint64{file.st_ino}) + ' ';
    const auto waiterShows = [&inode] {
        for (const QByteArray& line : testing_support::ReadFileBytes("/proc/locks").split('\n'))
            if (line.contains("-> FLOCK") && line.contains(inode)) return true;
        return false;
    };

    // `returned` is atomic because the waiter thread writes it while the main thread polls it.
    // `result` is read only after `join`, which orders it after the thread's write.
    std::atomic<bool> returned{false};
    Result result = Result::Unavailable;
    std::thread waiter([&] {
        platform::ExclusiveFileLock second;
        result = second.lock(path);
        returned = true;
    });
    // Waiting ends on either event. The next check tells them apart: only a visible waiter with
    // `returned` still false shows that `lock()` really blocked.
    EXPECT_TRUE(testing_support::WaitUntil([&] { return returned || waiterShows(); }));
    EXPECT_FALSE(returned) << "lock() came back while the holder held the lock";
    // The unlock has to come before `join`; joining first would wait forever on a thread stuck in
    // `lock()`.
    holder.unlock();
    waiter.join();
    EXPECT_EQ(result, Result::Locked);
}

// The lock file is made read-only and its folder left reachable, so an unprivileged run can open
// the file but not write to it. Locking must still work and still exclude a second holder.
TEST(ExclusiveFileLock, LockFileThatThisUserCannotWriteStillLocks) {
    testing_support::TempFolder folder;
    const QString path = folder.file("quorvel.lock");
    folder.write("quorvel.lock", "");
    const QByteArray name = QFile::encodeName(path);
    ASSERT_EQ(chmod(name.constData(), 0444), 0);
    ASSERT_EQ(chmod(QFile::encodeName(folder.path()).constData(), 0755), 0);
    EXPECT_TRUE(testing_support::RunWithoutPrivileges([&] {
        platform::ExclusiveFileLock first;
        platform::ExclusiveFileLock second;
        return first.tryLock(path) == Result::Locked &&
               second.tryLock(path) == Result::HeldElsewhere;
    }));
}

// The lock file cannot be created because its parent folder is missing. That is reported as
// `Unavailable`, kept apart from `HeldElsewhere`.
TEST(ExclusiveFileLock, FileThatCannotBeMadeIsUnavailable) {
    testing_support::TempFolder folder;
    platform::ExclusiveFileLock lock;
    EXPECT_EQ(lock.tryLock(folder.file("no such folder/quorvel.lock")), Result::Unavailable);
}

}  // namespace
