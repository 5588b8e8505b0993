// Opening a file that a program reads: without blocking and only when it is a regular
// file. A FIFO, a device or a socket put in the place of an index file, srep.txt or a
// settings file would otherwise make the open or the first read wait forever (while
// the index builder holds its run lock), or hand out endless bytes.
#pragma once

#include <QFile>
#include <QString>

namespace platform {

// A read-only descriptor of path (O_CLOEXEC), or -1 when it cannot be opened or is not
// a regular file (errno is then EINVAL for a file of another kind).
int OpenRegularFileForReading(const QString& path);

// Opens file read-only on such a descriptor (closed with the QFile); false as above.
// extraFlags: further QIODevice flags, such as Unbuffered.
bool OpenRegularFile(QFile& file, const QString& path,
                     QIODevice::OpenMode extraFlags = QIODevice::NotOpen);

// Whether bytes opened from fd by a reader (a file that may be a FIFO or a device) are a
// regular file's.
bool IsRegularFile(int fd);

}  // namespace platform
