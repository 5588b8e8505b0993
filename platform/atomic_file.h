// Replacing a file so that a reader sees either the old or the new content, never
// a half-written one: the new bytes go to a temporary name in the same folder, which
// is then renamed over the target. Every step is checked; on failure the target is
// left as it was and the temporary file is removed.
#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

bool WriteFileAtomically(const QString& path, const QByteArray& contents);

// The same replacement without waiting for the bytes to reach the disk: for a small
// message rewritten many times a second (an index run's progress line), where readers
// must see a whole file but a crash of the machine may cost the last message.
bool WriteFileAtomicallyWithoutSync(const QString& path, const QByteArray& contents);

// Replaces target with a copy of source (source is left in place).
bool CopyFileAtomically(const QString& source, const QString& target);

}  // namespace platform
