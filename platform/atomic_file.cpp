#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <cstdio>

#include "platform/folder_sync.h"
#include "platform/regular_file.h"
#include "platform/temporary_files.h"
#include "platform/unique_fd.h"

namespace platform {

namespace {

// A new file beside the target, removed again unless it was renamed over the target.
class TemporaryBeside {
public:
    // A shared file is created with sharedMode, and keeps no more of the replaced file's
    // mode than widest allows.
    TemporaryBeside(const QString& target, FileAccess access, mode_t sharedMode = 0666,
                    mode_t widest = 07777)
        : target_(QFile::encodeName(target)) {
        // Created with 0666 (a copy: the copied file's bits) so that the user's umask
        // decides for a shared file, as for any file a program creates; an owner-only
        // file is narrowed below.
        const mode_t createMode = access == FileAccess::OwnerOnly ? 0600 : sharedMode;
        for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
            name_ = TemporaryNameBeside(target_);
            fd_ = ::open(name_.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, createMode);
            if (fd_ < 0 && errno != EEXIST) break;
        }
        if (fd_ < 0) return;
        struct stat previous {};
        if (access == FileAccess::OwnerOnly)
            ok_ = fchmod(fd_, 0600) == 0;
        else if (stat(target_.constData(), &previous) == 0 && S_ISREG(previous.st_mode))
            ok_ = fchmod(fd_, previous.st_mode & widest & 07777) == 0;  // the replaced file's mode
    }
    ~TemporaryBeside() {
        if (fd_ >= 0) ::close(fd_);
        if (!renamed_ && !name_.isEmpty()) ::unlink(name_.constData());
    }
    TemporaryBeside(const TemporaryBeside&) = delete;
    TemporaryBeside& operator=(const TemporaryBeside&) = delete;

    // All length bytes, or false (EFBIG, ENOSPC, ...).
    bool Write(const char* bytes, qint64 length) {
        while (ok_ && length > 0) {
            const ssize_t n = ::write(fd_, bytes, static_cast<size_t>(length));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) ok_ = false;
            if (n > 0) {
                bytes += n;
                length -= n;
            }
        }
        return ok_;
    }

    // Makes the bytes durable (when asked), closes the file and renames it over the
    // target. Any failure on the way leaves the target as it was.
    bool Commit(bool sync) {
        if (fd_ < 0 || !ok_) return false;
        if (sync && !SyncFileData(fd_)) return false;
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0) return false;
        renamed_ = std::rename(name_.constData(), target_.constData()) == 0;
        // The rename reaches the disk with its folder. A folder sync that fails leaves
        // the new file in place but not known to last, and the write counts as failed.
        return renamed_ && (!sync || SyncFolderOf(QFile::decodeName(target_)));
    }

private:
    QByteArray target_;
    QByteArray name_;
    int fd_ = -1;
    bool ok_ = true;
    bool renamed_ = false;
};

bool WriteWhole(const QString& path, const QByteArray& contents, FileAccess access, bool sync) {
    TemporaryBeside file(path, access);
    return file.Write(contents.constData(), contents.size()) && file.Commit(sync);
}

}  // namespace

bool WriteFileAtomically(const QString& path, const QByteArray& contents, FileAccess access) {
    return WriteWhole(path, contents, access, /*sync=*/true);
}

bool WriteFileAtomicallyWithoutSync(const QString& path, const QByteArray& contents,
                                    FileAccess access) {
    return WriteWhole(path, contents, access, /*sync=*/false);
}

bool CopyFileAtomically(const QString& source, const QString& target, FileAccess access) {
    const UniqueFd in(OpenRegularFileForReading(source));
    struct stat copied {};
    if (!in.valid() || fstat(in.get(), &copied) != 0) return false;
    // As cp gives a copy: the copied file's permission bits less the umask, and never
    // wider than they are, also over a file that allowed more.
    const mode_t copiedBits = copied.st_mode & 0777;
    TemporaryBeside out(target, access, copiedBits, copiedBits);
    constexpr qint64 kChunk = 1 << 20;
    QByteArray chunk(kChunk, Qt::Uninitialized);
    bool ok = true;
    for (;;) {
        const ssize_t n = ::read(in.get(), chunk.data(), static_cast<size_t>(kChunk));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        if (!out.Write(chunk.constData(), n)) {
            ok = false;
            break;
        }
    }
    return ok && out.Commit(/*sync=*/true);
}

}  // namespace platform
