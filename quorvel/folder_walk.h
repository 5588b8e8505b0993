// The walk that decides which files an index run covers. ScanFolder walks one search
// folder depth first, in the order the file system returns entries, and appends a
// FileListEntry for every file that is of a listed type and lies in no excluded place;
// a subfolder's files come at the place where the subfolder was met. Exclusions are
// substring tests on each file's lower-cased path, never on folders: the walk enters
// excluded folders and leaves out the files below them one by one.
#pragma once

#include <QString>

#include "quorvel/index_run_state.h"

// Walks folder (normally a SearchFolderList entry ending with "/"; the "/" is added
// when missing; a relative folder adds nothing) and appends to state.FileList. Reads FileTypeList,
// ExcludeList and ExeFolder. Left out besides the exclusions: names that are not valid UTF-8, paths
// that the index list cannot hold (IsRepresentablePath), anything but regular files,
// and a folder met a second time through links. /proc/, /sys/ and /dev/ are never
// entered. A folder that cannot be listed adds nothing; nothing is reported.
void ScanFolder(IndexRunState& state, const QString& folder);
