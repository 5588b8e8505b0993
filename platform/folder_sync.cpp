/*
 * Provides fsync for files and folders, with test hooks kept in statics: a recorder that sees each
 * folder SyncFolder is given, and errno values that make Fsync fail without syncing. SyncFolder
 * opens the folder read-only as a directory and turns the cases where it cannot be synced into
 * success.
 */
#include "platform/folder_sync.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <cerrno>

#include "platform/unique_fd.h"

namespace platform {

namespace {

// Built on first call, so it is ready regardless of the order in which globals are set up.
std::function<void(const QString&)>& Recorder() {
    static std::function<void(const QString&)> recorder;
    return recorder;
}

// Zero means sync for real; any other value is the errno that each sync of that kind fails with.
std::atomic<int> injectedFileDataError{0};
std::atomic<int> injectedFolderError{0};

// fsync, or the error a test set for it.
bool Fsync(int fd, const std::atomic<int>& injectedError) {
    if (const int error = injectedError.load()) {
        // errno is set as a failing fsync would set it, because SyncFolder inspects it afterwards.
        errno = error;
        return false;
    }
    return ::fsync(fd) == 0;
}

}  // namespace

bool SyncFileData(int fd) { return Fsync(fd, injectedFileDataError); }

bool SyncFolder(const QString& folder) {
    if (Recorder()) Recorder()(folder);
    const UniqueFd fd(
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.valid()) return true;
    if (Fsync(fd.get(), injectedFolderError)) return true;
    // Both spellings are tested, as a system may give them different values.
    return errno == EINVAL || errno == EROFS || errno == ENOTSUP || errno == EOPNOTSUPP;
}

// absolutePath resolves a relative name against the working directory, so "a.txt" syncs the
// current folder.
bool SyncFolderOf(const QString& path) { return SyncFolder(QFileInfo(path).absolutePath()); }

void SetFolderSyncRecorder(std::function<void(const QString& folder)> recorder) {
    Recorder() = std::move(recorder);
}

void SetSyncErrors(int fileDataError, int folderError) {
    injectedFileDataError = fileDataError;
    injectedFolderError = folderError;
}

}  // namespace platform
