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

std::function<void(const QString&)>& Observer() {
    static std::function<void(const QString&)> observer;
    return observer;
}

// Whether length bytes from the start of the file (st) fit in the blocks it holds and
// under the file-size limit.
bool FitsInPlace(const struct stat& st, qint64 length) {
    constexpr qint64 kStatBlockBytes = 512;  // the unit of st_blocks
    if (length > qint64(st.st_blocks) * kStatBlockBytes) return false;
    rlimit limit{};
    return getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY ||
           static_cast<rlim_t>(length) <= limit.rlim_cur;
}

}  // namespace

bool OverwriteFileInPlace(const QString& path, const QByteArray& contents) {
    const UniqueFd fd(OpenRegularFileDescriptor(path, O_WRONLY | O_NOFOLLOW));
    struct stat st {};
    if (!fd.valid() || fstat(fd.get(), &st) != 0) return false;
    if (!FitsInPlace(st, contents.size())) return false;
    // Up to the previous end the new bytes are followed by blanks, in the same write: until
    // the cut, a reader finds the new lines and a line of blanks, never the rest of a
    // previous line nor a character cut in two (which would make the whole file unreadable
    // as UTF-8). The blanks go over bytes the file holds already.
    QByteArray written = contents;
    if (st.st_size > written.size()) written.append(QByteArray(st.st_size - written.size(), ' '));
    const char* bytes = written.constData();
    qint64 offset = 0;
    while (offset < written.size()) {
        const ssize_t n = ::pwrite(fd.get(), bytes + offset,
                                   static_cast<size_t>(written.size() - offset), offset);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        offset += n;
    }
    // Blanks that could not be written are cut with the rest; a message that could not be
    // written whole is a failure.
    if (offset < contents.size()) return false;
    if (Observer()) Observer()(path);
    return ::ftruncate(fd.get(), contents.size()) == 0 && SyncFileData(fd.get());
}

void SetInPlaceWriteObserver(std::function<void(const QString& path)> observer) {
    Observer() = std::move(observer);
}

}  // namespace platform
