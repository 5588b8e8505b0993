// Making writes durable: a file's bytes reach the disk when the file is synced, and a
// rename, an entry of its folder, when the folder is. Without the folder's sync, a power
// cut after a replacement may bring the previous file back. A sync that fails (EIO: the
// disk could not take the bytes) fails the write that asked for it.
#pragma once

#include <QString>
#include <functional>

namespace platform {

// fsync of an open file: false when it fails.
bool SyncFileData(int fd);

// fsync of folder (a path ending with "/" or not). False when the sync fails. A folder
// that cannot be synced at all (it cannot be opened, or its file system does not sync
// folders: EINVAL, EROFS, ENOTSUP) is passed over with true: nothing is lost then that
// the caller could save.
bool SyncFolder(const QString& folder);

// SyncFolder of the folder that holds path.
bool SyncFolderOf(const QString& path);

// For tests: while set, every SyncFolder call passes its folder here first.
void SetFolderSyncRecorder(std::function<void(const QString& folder)> recorder);

// For tests, a disk that reports errors: while an error is set (not 0), each sync of its
// kind fails with it instead of syncing, as the sync call itself would fail.
void SetSyncErrors(int fileDataError, int folderError);

}  // namespace platform
