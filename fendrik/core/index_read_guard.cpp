#include "fendrik/core/index_read_guard.h"

#include <sys/stat.h>

#include <QFile>
#include <QThread>
#include <chrono>

#include "common/index_replacement.h"
#include "platform/file_lock.h"

namespace {

// How often a waiting search looks whether the replacement has ended.
constexpr int kLookEveryMs = 10;
// Replacements that come between the opens one after the other: more are not waited for.
constexpr int kOpenAttempts = 3;

}  // namespace

bool PrepareIndexForReading(const QString& filterFolder, int waitMs) {
    using Clock = std::chrono::steady_clock;
    const IndexFileNames names = IndexFileNamesIn(filterFolder);
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(waitMs);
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
        if (Clock::now() >= deadline) return false;
        QThread::msleep(kLookEveryMs);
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

bool OpenIndexAsOneSet(const QString& filterFolder,
                       const std::function<std::vector<OpenedIndexFile>()>& open) {
    for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
        if (!PrepareIndexForReading(filterFolder)) return false;
        const std::vector<OpenedIndexFile> files = open();
        if (files.empty()) return false;
        if (OpenedIndexFilesAreOneSet(filterFolder, files)) return true;
    }
    return false;
}
