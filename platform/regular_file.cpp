#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

namespace {

bool IsRegularFile(int fd) {
    struct stat st {};
    return fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

int OpenRegularFileDescriptor(const QString& path, int accessMode) {
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer. On a
    // regular file it changes nothing.
    const int fd =
        ::open(QFile::encodeName(path).constData(), accessMode | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    if (!IsRegularFile(fd)) {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    return fd;
}

int OpenRegularFileForReading(const QString& path) {
    return OpenRegularFileDescriptor(path, O_RDONLY);
}

bool OpenRegularFile(QFile& file, const QString& path, QIODevice::OpenMode extraFlags) {
    file.close();
    const int fd = OpenRegularFileForReading(path);
    if (fd < 0) return false;
    if (!file.open(fd, QIODevice::ReadOnly | extraFlags, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

}  // namespace platform
