// Files of raw bytes held open by a descriptor: the index stores, which a run appends
// to record by record, copies from the previous run's stores in runs, and reads back
// at an offset. Nothing is buffered, so a write that fails (a full disk) is seen at the
// call that made it, not later at a close.
#pragma once

#include <QString>
#include <QtGlobal>

namespace platform {

class ByteFile {
public:
    ByteFile() = default;
    ~ByteFile();
    ByteFile(const ByteFile&) = delete;
    ByteFile& operator=(const ByteFile&) = delete;

    // Opens an existing file for appending (and for reading back what was appended);
    // never creates it. False when it does not exist, cannot be opened or is not a
    // regular file; never waits (a FIFO is refused).
    bool OpenForAppend(const QString& path);
    // Opens a regular file for reading only, without waiting (a FIFO is refused).
    bool OpenForReading(const QString& path);
    bool IsOpen() const { return fd_ >= 0; }

    // Appends all length bytes; false when not all of them could be written.
    bool Append(const char* bytes, qint64 length);
    // Appends length bytes of source from offset. The kernel copies them (sharing the
    // blocks where the file system can), or they are read and written where it cannot.
    // False when not all of them could be copied (source too short, a failed write).
    bool AppendFrom(const ByteFile& source, qint64 offset, qint64 length);
    // The same by reading and writing only: the way where the kernel cannot copy.
    bool AppendFromByReading(const ByteFile& source, qint64 offset, qint64 length);
    // Reads up to length bytes from offset into buffer; returns the number read, which
    // is 0 at or past the end, on a failed read and for a negative offset or length.
    qint64 ReadAt(qint64 offset, char* buffer, qint64 length) const;
    // The file's size in bytes; -1 when it is not open or cannot be asked.
    qint64 Size() const;
    // Makes what was written durable before the file is renamed into place.
    bool Sync();
    // Closes the file; false when closing reported an error (lost written data).
    bool Close();

private:
    int fd_ = -1;
};

}  // namespace platform
