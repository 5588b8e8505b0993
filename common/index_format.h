// What the index builder writes and the search program reads, defined once: where the
// shared files stand and what they are called, the limits of a record that the writer
// keeps and the readers rely on, the fields of an index-list line and the place of a
// record in the two stores, and the markers of the status file. Both programs spell
// the format through this file only, so that a change to it is one change here.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>

// ---- The files

// The index builder's folder inside the search program's folder. It holds the index
// builder, its settings, the index and the status file.
inline constexpr char kIndexFolderName[] = "filter/";

// programFolder (ending with "/") + "filter/".
QString IndexFolderOf(const QString& programFolder);

// Names in that folder.
inline constexpr char kIndexListFileName[] = "sindexi.dat";
inline constexpr char kTextStoreFileName[] = "sindex.dat";
inline constexpr char kFoldedStoreFileName[] = "sindexc.dat";
// A run writes each index file under its working name (the name with this prefix) and
// puts it in place at its end.
inline constexpr char kWorkingFilePrefix[] = "_";
inline constexpr char kStatusFileName[] = "srep.txt";
inline constexpr char kSettingsFileName[] = "quorvel.ini";
// The lock file that a run holds for its whole length (flock). Named so that the
// end-of-run clean-up of the converter's files never takes it.
inline constexpr char kRunLockFileName[] = "quorvel.lock";
// Held by a run from its last message on, so that a refused run never writes over it.
inline constexpr char kStatusLockFileName[] = "srep.lock";

// name with the working prefix ("_sindexi.dat" for "sindexi.dat").
QString WorkingFileName(const char* name);

// Full names of the six index files in the index builder's folder.
struct IndexFileNames {
    QString List;                // sindexi.dat
    QString TextStore;           // sindex.dat
    QString FoldedStore;         // sindexc.dat
    QString WorkingList;         // _sindexi.dat
    QString WorkingTextStore;    // _sindex.dat
    QString WorkingFoldedStore;  // _sindexc.dat
};

// indexFolder must end with "/".
IndexFileNames IndexFileNamesIn(const QString& indexFolder);

// ---- The index builder's settings (quorvel.ini), written by the search program

// The section headers, each a whole line, in the order the file holds them; the index
// builder ranks them in this order.
inline constexpr char kCommonSection[] = "[Common]";
inline constexpr char kFileTypeSection[] = "[FileType]";
inline constexpr char kSearchDirSection[] = "[SearchDir]";
inline constexpr char kExtraDirSection[] = "[ExtraDir]";
// The [Common] line is kReindexKey followed by one of the two values. The index builder
// rebuilds fully for a line that holds the key and the full value in any case.
inline constexpr char kReindexKey[] = "Reindex=";
inline constexpr char kReindexFull[] = "full";
inline constexpr char kReindexUpdate[] = "update";

// ---- Limits of the format (each binds the writer and every reader)

// One record, text and path together: the search reads a record into a buffer of this
// size in one read, and a text part alone fits the text buffers of the index builder
// and of the result page.
inline constexpr qint32 kMaxRecordBytes = 5'000'010;
// A record's path part is copied and read into buffers of this size with a zero byte
// after it, so a path holds at most kMaxPathBytes.
inline constexpr qint32 kPathBufferBytes = 4'096;
inline constexpr qint32 kMaxPathBytes = kPathBufferBytes - 1;
// The most of a converted document's text that the index builder reads.
inline constexpr qint32 kMaxConvertedTextBytes = 4'999'999;
// Offsets are signed 32-bit numbers, so each store holds at most this many bytes.
inline constexpr qint32 kMaxStoreBytes = 2'147'483'647;

// ---- The index list

// The fields of an IndexListLine, separated by ";;"; the first four are the document's
// FileListEntry. Readers take a field with GetField and a number with StrToIntDef and
// a default of 0.
enum IndexListField : int {
    kPathField = 0,
    kDateField = 1,     // last write in UTC, yyyymmdd
    kTimeField = 2,     // last write in UTC, hmmss or hhmmss
    kSizeField = 3,     // the low 32 bits of the size, unsigned
    kTextLenField = 4,  // text bytes of the record
    kPathLenField = 5,  // path bytes of the record
    kOffsetField = 6,   // the record's position in both stores
};
inline constexpr int kIndexListFieldCount = 7;

// A document as the walk lists it: path ";;" date ";;" time ";;" size, where date and
// time are the last write in UTC ("%d%02d%02d" each, so the hour has no leading zero)
// and size is the file size modulo 2^32. lastWriteSeconds counts from 1970-01-01 UTC.
QString FileListEntry(const QString& path, qint64 lastWriteSeconds, quint64 size);

// One line of the index list as bytes: the entry in UTF-8, ";;" textLen ";;" pathLen
// ";;" offset, then CR LF.
QByteArray IndexListLine(const QString& entry, qint32 textLen, qint32 pathLen, qint32 offset);

// Whether a path can stand in the index list at all: no ";;" and no final ";" (either
// would shift every later field), no CR or LF (it would split the line) and at most
// kMaxPathBytes in UTF-8.
bool IsRepresentablePath(const QString& path);

// ---- The stores

// Where a document's record lies: at offset in both stores, textLen bytes of text
// followed by pathLen bytes of path, with nothing between records.
struct RecordPlace {
    qint32 textLen = 0;
    qint32 pathLen = 0;
    qint32 offset = 0;

    qint64 PathOffset() const { return qint64{offset} + textLen; }
    qint64 Length() const { return qint64{textLen} + pathLen; }
    // No negative number: the index builder never writes one, and readers read no
    // bytes for a line that has one.
    bool IsWellFormed() const { return offset >= 0 && textLen >= 0 && pathLen >= 0; }
    // Well formed, and within the limits of the format that every reader's buffers hold.
    bool IsWithinLimits() const {
        return IsWellFormed() && pathLen <= kMaxPathBytes && Length() <= kMaxRecordBytes;
    }
};

// Fields 4, 5 and 6 of an index-list line (its UTF-8 bytes, without the line end), each
// exactly as GetField and StrToIntDef with a default of 0 read them.
RecordPlace ReadRecordPlace(QByteArrayView line);

// ---- The status file

// The status file holds a StatusLine (a time stamp, blanks, a message) or, after a run
// that finished, the UpdateLog: an empty line, which tells it from a StatusLine, then
// the marker line, the summary line and the bracketed lists of the run's settings.
inline constexpr char kUpdateLogMarker[] = "[Update Log]";
inline constexpr char kSearchFolderHeader[] = "[Search folder]";
inline constexpr char kSearchFileTypeHeader[] = "[Search file type]";
// What every header line of the UpdateLog begins with; a time-stamped line begins with
// a digit.
inline constexpr QChar kStatusHeaderStart = u'[';

// A progress line: the time stamp, kProgressLineBlanks blanks, then its message: the
// lead (kProgressLeadOpening, the document's number, "/", the number of documents,
// kProgressLeadClosing) and the document's path.
inline constexpr int kProgressLineBlanks = 2;
inline constexpr char kProgressLeadOpening[] = "Create index... (";
inline constexpr char kProgressLeadClosing[] = ")   ";
// The message of a progress line up to the document's path, which follows it:
// "Create index... (number/count)" and three blanks.
QString ProgressMessageLead(int number, int count);
// Where the document's path begins in a StatusLine that is a progress line (the time
// stamp, two blanks, the lead above, the path); none for any other line.
std::optional<qsizetype> ProgressLinePathStart(const QString& line);

// Whether the lines of the status file are an UpdateLog: its first line is empty.
bool IsUpdateLog(const QStringList& lines);
// The line after the first one whose text trimmed of blanks is the marker: the
// summary of an UpdateLog; empty when the lines end with the marker, none without one.
std::optional<QString> UpdateLogSummary(const QStringList& lines);
