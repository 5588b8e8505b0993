// Opening a file that a program reads or appends to: without blocking and only when it
// is a regular file. A FIFO, a device or a socket put in the place of an index file,
// srep.txt or a settings file would otherwise make the open or the first read wait
// forever (while the index builder holds its run lock), or hand out endless bytes.
#pragma once

#include <QFile>
#include <QString>

namespace platform {

// A descriptor of path opened with accessMode (O_RDONLY, O_RDWR; never creating it,
// O_CLOEXEC), or -1 when it cannot be opened or is not a regular file (errno is then
// EINVAL for a file of another kind).
int OpenRegularFileDescriptor(const QString& path, int accessMode);

// The same read-only.
int OpenRegularFileForReading(const QString& path);

// Opens file read-only on such a descriptor (closed with the QFile); false as above.
// extraFlags: further QIODevice flags, such as Unbuffered.
bool OpenRegularFile(QFile& file, const QString& path,
                     QIODevice::OpenMode extraFlags = QIODevice::NotOpen);

}  // namespace platform
