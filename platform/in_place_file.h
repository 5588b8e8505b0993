// Writing a small file over itself when no new file can be made beside it (a disk with
// no room left for a single new block): the new bytes go over the old ones, in the blocks
// the file already holds, and the file is then cut to their length and synced. Unlike a
// replacement, this is not one step for a reader: one that reads at that moment may see
// the new bytes followed by blanks up to the old length, until the cut an instant later.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

namespace platform {

// True when path, an existing regular file, now holds contents. Nothing is written (and
// false returned) when the file is missing or of another kind, or when contents would
// need more room than the file's blocks hold or pass the process's file-size limit, so
// that a write never stops halfway for lack of room.
bool OverwriteFileInPlace(const QString& path, const QByteArray& contents);

// For tests: while set, called with the path once the new bytes stand in the file and
// before it is cut to their length, when a reader may find more than they are.
void SetInPlaceWriteObserver(std::function<void(const QString& path)> observer);

}  // namespace platform
