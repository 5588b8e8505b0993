// The folder syncs of the code under test, as they happen: while the object lives, every
// platform::SyncFolder call adds a note of what the test wants to know at that moment
// (which folder, what a file holds then), and still syncs.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "platform/folder_sync.h"

namespace testing_support {

class FolderSyncRecorder {
public:
    using Note = std::function<QString(const QString& folder)>;
    explicit FolderSyncRecorder(Note note) {
        platform::SetFolderSyncRecorder(
            [this, note = std::move(note)](const QString& folder) { notes.append(note(folder)); });
    }
    ~FolderSyncRecorder() { platform::SetFolderSyncRecorder({}); }
    FolderSyncRecorder(const FolderSyncRecorder&) = delete;
    FolderSyncRecorder& operator=(const FolderSyncRecorder&) = delete;

    QStringList notes;
};

}  // namespace testing_support
