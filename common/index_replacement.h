// The index as a set of three files that must always come from one run (their names
// are in index_format.h): the replacement of the whole set by a run's working files,
// and the repair of a replacement that a crash interrupted. Both programs repair: the index
// builder before it reads or replaces the index, the search program before it reads it
// (under the run lock, see index_read_guard in the search program).
#pragma once

#include <QString>
#include <functional>

#include "common/index_format.h"

enum class PutInPlaceResult {
    // The three working files are now sindexi.dat, sindex.dat and sindexc.dat.
    Done,
    // A replacement failed; the previous three files are back as they were.
    PreviousKept,
    // A replacement failed and the previous files could not all be restored: the index
    // list was removed, so no reader combines parts of two runs and the next run
    // rebuilds fully.
    IndexRemoved,
};

// Final files that a replacement leaves as they stand: the stores, when the run's
// would be the previous ones byte for byte. Their working files are then not used.
enum class KeptFiles { None, Stores };

// Moves the closed working files over the final names, list first. Each final name is
// replaced in one step; the previous files are kept under a second name until all are
// in place, so a failure can put the previous set back. The kept files take no part.
// The folder is synced after the renames, so the outcome is durable on return.
PutInPlaceResult PutWorkingFilesInPlace(const IndexFileNames& names,
                                        KeptFiles kept = KeptFiles::None);

// The same with the rename step given, so that tests can make a chosen step fail.
using RenameStep = std::function<bool(const QString& from, const QString& to)>;
PutInPlaceResult PutWorkingFilesInPlace(const IndexFileNames& names, const RenameStep& rename,
                                        KeptFiles kept = KeptFiles::None);

// When a process ended in the middle of PutWorkingFilesInPlace (killed, power lost),
// the three final files may come from two runs. This puts back the previous set, or
// keeps the new one when all three had been replaced; when neither can be had, it
// removes the index list so that nothing combines the parts. Returns whether an
// interrupted replacement was found. Cheap when there was none.
bool RecoverInterruptedReplacement(const IndexFileNames& names);

// Whether a replacement of the set is under way or was interrupted: the marker file
// stands beside the index list from before the first file is replaced until after the
// last one is.
bool ReplacementIsMarked(const IndexFileNames& names);
