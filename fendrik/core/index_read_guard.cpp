#include "fendrik/core/index_read_guard.h"

#include <sys/stat.h>

#include <QFile>
#include <QThread>
#include <algorithm>
#include <chrono>

#include "common/index_replacement.h"
#include "platform/file_lock.h"

namespace {

// How often a waiting search looks whether the replacement has ended.
constexpr int kLookEveryMs = 10;
// Replacements that come between the opens one after the other: more are not waited for.
constexpr int kOpenAttempts = 3;

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

ReplacementWaitClock& TestClock() {
    static ReplacementWaitClock clock;
    return clock;
}

Clock::time_point Now() { return TestClock().now ? TestClock().now() : Clock::now(); }

void Sleep(milliseconds time) {
    if (TestClock().sleep)
        TestClock().sleep(time);
    else
        QThread::msleep(static_cast<unsigned long>(time.count()));
}

// Takes what one wait lasted from the command's allowance, however the wait ends.
class SpentOnReturn {
public:
    explicit SpentOnReturn(CommandReplacementWait& wait) : wait_(wait), start_(Now()) {}
    ~SpentOnReturn() { wait_.Spend(std::chrono::duration_cast<milliseconds>(Now() - start_)); }
    SpentOnReturn(const SpentOnReturn&) = delete;
    SpentOnReturn& operator=(const SpentOnReturn&) = delete;

private:
    CommandReplacementWait& wait_;
    Clock::time_point start_;
};

}  // namespace

void CommandReplacementWait::Spend(milliseconds waited) {
    left_ = std::max(milliseconds(0), left_ - std::max(milliseconds(0), waited));
}

void SetReplacementWaitClockForTests(ReplacementWaitClock clock) { TestClock() = std::move(clock); }

bool PrepareIndexForReading(const QString& filterFolder, CommandReplacementWait& wait) {
    const IndexFileNames names = IndexFileNamesIn(filterFolder);
    const SpentOnReturn spent(wait);
    const Clock::time_point deadline = Now() + wait.Left();
    for (;;) {
        if (!ReplacementIsMarked(names)) return true;
        platform::ExclusiveFileLock lock;
        switch (lock.tryLock(filterFolder + QLatin1String(kRunLockFileName))) {
            case platform::ExclusiveFileLock::Result::Locked:
                // No run is at work: the marker is what a killed run left.
                RecoverInterruptedReplacement(names);
                return !ReplacementIsMarked(names);
            case platform::ExclusiveFileLock::Result::Unavailable:
                return false;
            case platform::ExclusiveFileLock::Result::HeldElsewhere:
                break;  // a run is replacing the files right now
        }
        if (Now() >= deadline) return false;
        Sleep(milliseconds(kLookEveryMs));
    }
}

bool OpenedIndexFilesAreOneSet(const QString& filterFolder,
                               const std::vector<OpenedIndexFile>& files) {
    // Looked at after the opens: a replacement that began before them and has not ended
    // is marked; one that ended has renamed a file away from under its descriptor.
    if (ReplacementIsMarked(IndexFileNamesIn(filterFolder))) return false;
    for (const OpenedIndexFile& file : files) {
        struct stat opened {};
        struct stat named {};
        const bool exists = stat(QFile::encodeName(file.path).constData(), &named) == 0;
        if (file.handle < 0) {
            if (exists) return false;  // it appeared meanwhile
            continue;
        }
        if (fstat(file.handle, &opened) != 0 || !exists || opened.st_dev != named.st_dev ||
            opened.st_ino != named.st_ino)
            return false;
    }
    return true;
}

IndexOpening OpenIndexAsOneSet(const QString& filterFolder, CommandReplacementWait& wait,
                               const std::function<std::vector<OpenedIndexFile>()>& open) {
    for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
        if (!PrepareIndexForReading(filterFolder, wait)) return IndexOpening::Unreadable;
        const std::vector<OpenedIndexFile> files = open();
        if (files.empty()) return IndexOpening::NotOpened;
        if (OpenedIndexFilesAreOneSet(filterFolder, files)) return IndexOpening::Opened;
    }
    return IndexOpening::Unreadable;
}
