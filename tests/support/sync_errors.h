// A disk that reports errors when it is asked to keep what it was given: while the
// object lives, every sync of a file's bytes and of a folder through the platform layer
// fails with the errors given (0: that kind syncs as usual).
#pragma once

#include "platform/folder_sync.h"

namespace testing_support {

class SyncErrors {
public:
    SyncErrors(int fileDataError, int folderError) {
        platform::SetSyncErrors(fileDataError, folderError);
    }
    ~SyncErrors() { platform::SetSyncErrors(0, 0); }
    SyncErrors(const SyncErrors&) = delete;
    SyncErrors& operator=(const SyncErrors&) = delete;
};

}  // namespace testing_support
