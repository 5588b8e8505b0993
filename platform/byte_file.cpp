#include "platform/byte_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>

#include "platform/regular_file.h"

namespace platform {

ByteFile::~ByteFile() { Close(); }

bool ByteFile::OpenForAppend(const QString& path) {
    Close();
    fd_ = ::open(QFile::encodeName(path).constData(), O_RDWR | O_APPEND | O_NONBLOCK | O_CLOEXEC);
    if (!IsRegularFile(fd_)) Close();
    return fd_ >= 0;
}

bool ByteFile::OpenForReading(const QString& path) {
    Close();
    fd_ = OpenRegularFileForReading(path);
    return fd_ >= 0;
}

bool ByteFile::Append(const char* bytes, qint64 length) {
    if (fd_ < 0 || length < 0) return false;
    while (length > 0) {
        const ssize_t written = ::write(fd_, bytes, static_cast<size_t>(length));
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes += written;
        length -= written;
    }
    return true;
}

qint64 ByteFile::ReadAt(qint64 offset, char* buffer, qint64 length) const {
    if (fd_ < 0 || offset < 0 || length <= 0) return 0;
    qint64 total = 0;
    while (total < length) {
        const ssize_t got = ::pread(fd_, buffer + total, static_cast<size_t>(length - total),
                                    static_cast<off_t>(offset + total));
        if (got < 0) {
            if (errno == EINTR) continue;
            return 0;
        }
        if (got == 0) break;
        total += got;
    }
    return total;
}

bool ByteFile::Sync() { return fd_ >= 0 && ::fsync(fd_) == 0; }

bool ByteFile::Close() {
    if (fd_ < 0) return true;
    const int result = ::close(fd_);
    fd_ = -1;
    return result == 0;
}

}  // namespace platform
