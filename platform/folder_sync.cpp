#include "platform/folder_sync.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>

#include "platform/unique_fd.h"

namespace platform {

namespace {

std::function<void(const QString&)>& Recorder() {
    static std::function<void(const QString&)> recorder;
    return recorder;
}

}  // namespace

bool SyncFolder(const QString& folder) {
    if (Recorder()) Recorder()(folder);
    const UniqueFd fd(
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return fd.valid() && ::fsync(fd.get()) == 0;
}

bool SyncFolderOf(const QString& path) { return SyncFolder(QFileInfo(path).absolutePath()); }

void SetFolderSyncRecorder(std::function<void(const QString& folder)> recorder) {
    Recorder() = std::move(recorder);
}

}  // namespace platform
