// The index on disk: the index list sindexi.dat (one IndexListLine per document) and
// the two stores sindex.dat and sindexc.dat (each document's text and path, as stored
// and folded). A run writes them under working names (_sindexi.dat, ...) and puts them
// in place at its end; the search program and the next run read the final names.
// This file holds the text of the list's lines and the life of the files; appending
// records and reading old ones is in index_writer.h.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <optional>

// Full names of the six index files in the index builder's folder.
struct IndexFileNames {
    QString List;                // sindexi.dat
    QString TextStore;           // sindex.dat
    QString FoldedStore;         // sindexc.dat
    QString WorkingList;         // _sindexi.dat
    QString WorkingTextStore;    // _sindex.dat
    QString WorkingFoldedStore;  // _sindexc.dat
};

// exeFolder must end with "/".
IndexFileNames IndexFileNamesIn(const QString& exeFolder);

// A document as the walk lists it: path ";;" date ";;" time ";;" size, where date and
// time are the last write in UTC ("%d%02d%02d" each, so the hour has no leading zero)
// and size is the file size modulo 2^32. lastWriteSeconds counts from 1970-01-01 UTC.
QString FileListEntry(const QString& path, qint64 lastWriteSeconds, quint64 size);

// One line of the index list as bytes: the entry in UTF-8, ";;" textLen ";;" pathLen
// ";;" offset, then CR LF.
QByteArray IndexListLine(const QString& entry, qint32 textLen, qint32 pathLen, qint32 offset);

// Limits of the format that writer and readers share.
inline constexpr qint32 kMaxStoreBytes = 2'147'483'647;  // offsets are signed 32-bit
inline constexpr qint32 kMaxRecordBytes = 5'000'010;     // the search program's buffer
inline constexpr qint32 kMaxPathBytes = 4'095;           // path buffers of 4,096 with a zero

// Whether a path can stand in the index list at all: no ";;" and no final ";" (either
// would shift every later field), no CR or LF (it would split the line) and at most
// kMaxPathBytes in UTF-8.
bool IsRepresentablePath(const QString& path);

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

// Removes _sindexi.dat, _sindex.dat and _sindexc.dat in this order (missing ones are
// no error).
void DeleteWorkingFiles(const IndexFileNames& names);
