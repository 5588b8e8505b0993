// The index on disk: the index list sindexi.dat (one IndexListLine per document) and
// the two stores sindex.dat and sindexc.dat (each document's text and path, as stored
// and folded). A run writes them under working names (_sindexi.dat, ...) and puts them
// in place at its end; the search program and the next run read the final names.
// This file holds the life of the files; their format is in common/index_format.h,
// appending records and reading old ones in index_writer.h.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "common/index_replacement.h"

enum class WorkingFile { TextStore, List, FoldedStore };

// Creates (or empties) _sindex.dat, _sindexi.dat and _sindexc.dat in this order.
// Returns the first that could not be created; those before it stay, empty.
// Calls RecoverInterruptedReplacement first: the working files tell it how far an
// interrupted replacement had come.
std::optional<WorkingFile> CreateWorkingFiles(const IndexFileNames& names);

// The previous index list as lines. A missing file, one that cannot be read and one
// that is not strict UTF-8 all give no lines, so the run rebuilds fully.
// Calls RecoverInterruptedReplacement first.
QStringList LoadOldIndexList(const IndexFileNames& names);

// Removes _sindexi.dat, _sindex.dat and _sindexc.dat in this order (missing ones are
// no error).
void DeleteWorkingFiles(const IndexFileNames& names);
