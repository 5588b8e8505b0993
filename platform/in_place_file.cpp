#include "platform/in_place_file.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/folder_sync.h"
#include "platform/regular_file.h"
#include "platform/unique_fd.h"

namespace platform {

namespace {

// Whether length bytes from the start of the file fit in the blocks it holds and under
// the file-size limit.
bool FitsInPlace(int fd, qint64 length) {
    struct stat st {};
    if (fstat(fd, &st) != 0) return false;
    constexpr qint64 kStatBlockBytes = 512;  // the unit of st_blocks
    if (length > qint64(st.st_blocks) * kStatBlockBytes) return false;
    rlimit limit{};
    return getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY ||
           static_cast<rlim_t>(length) <= limit.rlim_cur;
}

}  // namespace

bool OverwriteFileInPlace(const QString& path, const QByteArray& contents) {
    const UniqueFd fd(OpenRegularFileDescriptor(path, O_WRONLY | O_NOFOLLOW));
    if (!fd.valid() || !FitsInPlace(fd.get(), contents.size())) return false;
    const char* bytes = contents.constData();
    qint64 offset = 0;
    while (offset < contents.size()) {
        const ssize_t n = ::pwrite(fd.get(), bytes + offset,
                                   static_cast<size_t>(contents.size() - offset), offset);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        offset += n;
    }
    return ::ftruncate(fd.get(), contents.size()) == 0 && SyncFileData(fd.get());
}

}  // namespace platform
