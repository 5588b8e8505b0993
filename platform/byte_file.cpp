/*
 * Each ByteFile owns one raw descriptor, and both open calls close any earlier one first. Append
 * and ReadAt loop over write and pread until every byte is done or a real error occurs. AppendFrom
 * hands a range to copy_file_range and falls back to AppendFromByReading, which moves the bytes in
 * chunks of at most 1 MiB through ReadAt and Append. Writes go at the descriptor's position; reads
 * name their own offset, so they never move it.
 */
#include "platform/byte_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>

#include "platform/regular_file.h"

namespace platform {

ByteFile::~ByteFile() { Close(); }

bool ByteFile::OpenForAppend(const QString& path) {
    Close();
    // Not O_APPEND: the kernel's copy refuses such a target. Only this object writes.
    fd_ = OpenRegularFileDescriptor(path, O_RDWR);
    // Writes land wherever the file offset stands, so it is moved to the end once here; a failed
    // seek leaves the object closed and returns false.
    if (fd_ >= 0 && ::lseek(fd_, 0, SEEK_END) < 0) Close();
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
        // A short write is not an error: if 10 bytes are asked for and 6 are taken, the next pass
        // writes the remaining 4.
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

bool ByteFile::AppendFrom(const ByteFile& source, qint64 offset, qint64 length) {
    if (fd_ < 0 || source.fd_ < 0 || offset < 0 || length < 0) return false;
    // copy_file_range advances from, so after a partial copy the fallback resumes at the first
    // byte not yet copied.
    loff_t from = offset;
    while (length > 0) {
        const ssize_t copied =
            ::copy_file_range(source.fd_, &from, fd_, nullptr, static_cast<size_t>(length), 0);
        if (copied < 0 && errno == EINTR) continue;
        // Whatever the kernel does not copy (another file system, an old kernel, a file
        // system that copies nothing) goes the reading way, which also tells a source
        // that ends too early or a failed write.
        if (copied <= 0) return AppendFromByReading(source, from, length);
        length -= copied;
    }
    return true;
}

bool ByteFile::AppendFromByReading(const ByteFile& source, qint64 offset, qint64 length) {
    if (fd_ < 0 || offset < 0 || length < 0) return false;
    constexpr qint64 kChunk = 1 << 20;
    // The buffer is only as large as the first chunk: 300 bytes take 300, and 5 MiB take 1 MiB.
    const std::unique_ptr<char[]> chunk(new char[static_cast<size_t>(std::min(length, kChunk))]);
    while (length > 0) {
        const qint64 wanted = std::min(length, kChunk);
        // A short read means the source ended early, which fails the whole copy.
        if (source.ReadAt(offset, chunk.get(), wanted) != wanted) return false;
        if (!Append(chunk.get(), wanted)) return false;
        offset += wanted;
        length -= wanted;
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
        // pread returning 0 marks the end of the file, and the shorter count is returned.
        if (got == 0) break;
        total += got;
    }
    return total;
}

qint64 ByteFile::Size() const {
    struct stat info {};
    if (fd_ < 0 || ::fstat(fd_, &info) != 0) return -1;
    return info.st_size;
}

bool ByteFile::Sync() { return fd_ >= 0 && ::fsync(fd_) == 0; }

bool ByteFile::Close() {
    if (fd_ < 0) return true;
    const int result = ::close(fd_);
    // The descriptor is forgotten even when close fails, so it is never closed a second time.
    fd_ = -1;
    return result == 0;
}

}  // namespace platform
