// Replacing a file so that a reader sees either the old or the new content, never
// a half-written one: the new bytes go to a temporary name in the same folder, which
// is then renamed over the target. Every step is checked; on failure the target is
// left as it was and the temporary file is removed.
#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

bool WriteFileAtomically(const QString& path, const QByteArray& contents);

// Replaces target with a copy of source (source is left in place).
bool CopyFileAtomically(const QString& source, const QString& target);

}  // namespace platform
