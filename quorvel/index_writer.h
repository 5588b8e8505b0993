// Writing a run's working index record by record, and reading the previous run's
// records back for reuse. A record is a document's text bytes followed by its path
// bytes, in the text store as stored and in the folded store after FoldText, at the
// same offset and with the same lengths; its line in the index list carries the
// document's FileListEntry, both lengths and that offset.
#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>

#include "platform/byte_file.h"
#include "quorvel/index_files.h"

struct RecordLengths {
    qint32 textLen = 0;
    qint32 pathLen = 0;

    bool operator==(const RecordLengths&) const = default;
};

// Gives the folded bytes of a record: it overwrites the textLen bytes at text and the
// pathLen bytes at path with their folded form, or returns false when it cannot.
using FoldRecord = std::function<bool(char* text, qint32 textLen, char* path, qint32 pathLen)>;

// Folds text and path in place with FoldText, each by itself: the record of a document
// that was converted in this run.
bool FoldInPlace(char* text, qint32 textLen, char* path, qint32 pathLen);

class WorkingIndexWriter {
public:
    explicit WorkingIndexWriter(const IndexFileNames& names);

    // Opens the three working files (made by CreateWorkingFiles) for appending; false
    // when any of them cannot be opened.
    bool Open();

    // Byte position of the next record in both stores.
    qint32 Offset() const { return offset_; }
    // Documents appended after their record was refused as StoreFull: listed with less
    // than they hold (by their path only, or not even that) because the stores are full.
    int ListedWithLessForRoom() const { return listedWithLessForRoom_; }
    // Whether a record of these lengths keeps the stores within kMaxStoreBytes.
    bool Fits(qint32 textLen, qint32 pathLen) const;

    enum class Result { Appended, StoreFull, WriteFailed };

    // Appends one document: its text then its path to the text store, the same bytes
    // folded by fold to the folded store, and its line to the index list; the offset
    // then moves past the record. With both lengths 0 only the line is written.
    // The text and path buffers are folded in place. StoreFull: the record does not
    // fit and nothing was written. WriteFailed: a write failed; the working index is
    // unusable and Close() will report it.
    Result AppendDocument(const QString& entry, char* text, qint32 textLen, char* path,
                          qint32 pathLen, const FoldRecord& fold = FoldInPlace);

    // Makes the working files durable and closes them. False when anything written
    // since Open() was lost: the working files must then not be put in place.
    bool Close();

private:
    bool AppendFolded(char* text, qint32 textLen, char* path, qint32 pathLen,
                      const FoldRecord& fold);

    IndexFileNames names_;
    platform::ByteFile textStore_;
    platform::ByteFile foldedStore_;
    platform::ByteFile list_;
    qint32 offset_ = 0;
    bool failed_ = false;
    bool refusedForRoom_ = false;  // the document being appended was refused as StoreFull
    int listedWithLessForRoom_ = 0;
};

// One store of the previous run (sindex.dat or sindexc.dat), opened for reading.
class OldStore {
public:
    bool Open(const QString& path) { return file_.OpenForReading(path); }
    bool IsOpen() const { return file_.IsOpen(); }
    void Close() { file_.Close(); }

    // Reads a record: up to wanted.textLen bytes from offset into text, then up to
    // wanted.pathLen bytes that follow into path. Returns the numbers of bytes read.
    // Lengths beyond a buffer's capacity are cut to it; a negative offset or length,
    // a failed read or the end of the store give fewer bytes or none.
    RecordLengths ReadRecord(qint32 offset, RecordLengths wanted, char* text, qint32 textCapacity,
                             char* path, qint32 pathCapacity) const;

private:
    platform::ByteFile file_;
};
