// Replacing a file so that a reader sees either the old or the new content, never
// a half-written one: the new bytes go to a temporary name in the same folder (a name
// that tells it apart, see temporary_files.h), which is then renamed over the target;
// a write that syncs its bytes syncs the folder after the rename too. Every step is
// checked; on failure the target is left as it was and the temporary file is removed.
// A full disk shows at the write, the sync or the close, and each of them is looked at.
#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// Who may read the new file. Shared: the mode of the file it replaces, or what the
// user's umask gives a new file. OwnerOnly: 0600 whatever the umask, for files that
// hold the text or the paths of the user's documents.
enum class FileAccess { Shared, OwnerOnly };

bool WriteFileAtomically(const QString& path, const QByteArray& contents,
                         FileAccess access = FileAccess::Shared);

// The same replacement without waiting for the bytes to reach the disk: for a small
// message rewritten many times a second (an index run's progress line), where readers
// must see a whole file but a crash of the machine may cost the last message.
bool WriteFileAtomicallyWithoutSync(const QString& path, const QByteArray& contents,
                                    FileAccess access = FileAccess::Shared);

// Replaces target with a copy of source (source is left in place).
// Only a regular file is copied. A shared copy gets source's permission bits less the
// umask (as cp gives), and over an existing file no more of its mode than source has.
bool CopyFileAtomically(const QString& source, const QString& target,
                        FileAccess access = FileAccess::Shared);

}  // namespace platform
