// The exclusive lock that keeps two index runs apart.
#include "platform/file_lock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>

#include "tests/support/test_files.h"

namespace {

using Result = platform::ExclusiveFileLock::Result;

TEST(ExclusiveFileLock, OneHolderAtATimeUntilReleased) {
    testing_support::TempFolder folder;
    const QString path = folder.file("quorvel.lock");
    platform::ExclusiveFileLock first;
    platform::ExclusiveFileLock second;
    EXPECT_EQ(first.tryLock(path), Result::Locked);
    // A second open of the file is another holder, as another process would be.
    EXPECT_EQ(second.tryLock(path), Result::HeldElsewhere);
    first.unlock();
    EXPECT_EQ(second.tryLock(path), Result::Locked);
    EXPECT_TRUE(folder.exists("quorvel.lock"));  // left in place for the next holder
}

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

TEST(ExclusiveFileLock, LockFileThatThisUserCannotWriteStillLocks) {
    testing_support::TempFolder folder;
    const QString path = folder.file("quorvel.lock");
    folder.write("quorvel.lock", "");
    const QByteArray name = QFile::encodeName(path);
    ASSERT_EQ(chmod(name.constData(), 0444), 0);
    ASSERT_EQ(chmod(QFile::encodeName(folder.path()).constData(), 0755), 0);
    // In a child, as a user without root's right to write any file.
    const pid_t child = fork();
    if (child == 0) {
        constexpr uid_t kNobody = 65534;
        if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(2);
        platform::ExclusiveFileLock first;
        platform::ExclusiveFileLock second;
        const bool apart =
            first.tryLock(path) == Result::Locked && second.tryLock(path) == Result::HeldElsewhere;
        _exit(apart ? 0 : 1);
    }
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(ExclusiveFileLock, FileThatCannotBeMadeIsUnavailable) {
    testing_support::TempFolder folder;
    platform::ExclusiveFileLock lock;
    EXPECT_EQ(lock.tryLock(folder.file("no such folder/quorvel.lock")), Result::Unavailable);
}

}  // namespace
