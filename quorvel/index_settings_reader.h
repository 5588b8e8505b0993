// Reading quorvel.ini, the index builder's settings, at the start of a run. The file
// has four sections, read in the fixed order [Common], [FileType], [SearchDir],
// [ExtraDir]: one pass per section over all lines, each pass ended by the header of a
// later section, so a section written after a later one is not read. Headers are
// whole lines in exact case; data lines are kept exactly as they stand.
#pragma once

#include "quorvel/index_run_state.h"

// Reads state.ExeFolder + "quorvel.ini" into FullRebuild, FileTypeList,
// SearchFolderList and ExcludeList, and empties FileList. A missing file, an empty
// one and one that is not strict UTF-8 leave every list empty and FullRebuild false.
// Returns false only when the file exists but cannot be read (lists likewise empty):
// the run should then stop rather than replace the index with an empty one.
bool ReadIndexSettings(IndexRunState& state);
