// File-system steps that Qt does not offer in the form the programs need: a rename
// that replaces an existing target in one step, and a second name for a file.
#pragma once

#include <QString>

namespace platform {

// Renames from to to, replacing an existing file at to in one step: a reader sees
// the old file or the new one. False (and nothing changed) when the rename fails.
bool RenameOver(const QString& from, const QString& to);

// Gives the file at existing the second name link (a hard link). False when the
// file system cannot or the name is taken.
bool HardLink(const QString& existing, const QString& link);

// Removes a file; true when no file is left at path (a missing file counts).
bool RemoveFileIfPresent(const QString& path);

// Creates path as an empty file readable by its owner alone, or empties an existing one
// and makes it so. False when that fails or path is not a regular file (a FIFO is
// refused without waiting for a reader).
bool CreateEmptyOwnerOnlyFile(const QString& path);

}  // namespace platform
