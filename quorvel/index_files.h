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
#include <optional>

#include "common/index_replacement.h"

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

// Removes _sindexi.dat, _sindex.dat and _sindexc.dat in this order (missing ones are
// no error).
void DeleteWorkingFiles(const IndexFileNames& names);
