// Making the renames in a folder durable: a rename is an entry of its folder, and it
// reaches the disk when the folder is synced, not when the renamed file is. Without
// this, a power cut after a replacement may bring the previous file back.
#pragma once

#include <QString>
#include <functional>

namespace platform {

// fsync of folder (a path ending with "/" or not). False when it cannot be opened or
// synced; some file systems refuse to sync a folder, and nothing is lost then that the
// caller could save.
bool SyncFolder(const QString& folder);

// SyncFolder of the folder that holds path.
bool SyncFolderOf(const QString& path);

// For tests: while set, every SyncFolder call passes its folder here first.
void SetFolderSyncRecorder(std::function<void(const QString& folder)> recorder);

}  // namespace platform
