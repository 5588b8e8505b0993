// Writing a run's working index record by record, and copying the previous run's
// records that are reused. A record is a document's text bytes followed by its path
// bytes, in the text store as stored and in the folded store after FoldText, at the
// same offset and with the same lengths; its line in the index list carries the
// document's FileListEntry, both lengths and that offset.
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include "common/index_format.h"
#include "platform/byte_file.h"
#include "quorvel/index_files.h"

// The previous run's stores sindex.dat and sindexc.dat, opened for reading: the source
// of the records of unchanged documents.
class OldStores {
public:
    // Opens both; false, with neither open, unless both can be opened.
    bool Open(const IndexFileNames& names);
    bool IsOpen() const { return text_.IsOpen() && folded_.IsOpen(); }
    void Close();

    // Whether both stores really hold, at place, the record of the document at path
    // (its UTF-8 bytes): lengths that the record buffers hold, and the path part equal
    // to path in the text store and to path folded in the folded store. An old line
    // that points elsewhere (damaged, or written over) fails this.
    bool HoldRecord(const RecordPlace& place, const QByteArray& path) const;
    // Whether both stores are exactly size bytes long.
    bool AreOfSize(qint64 size) const { return text_.Size() == size && folded_.Size() == size; }

    const platform::ByteFile& Text() const { return text_; }
    const platform::ByteFile& Folded() const { return folded_; }

private:
    platform::ByteFile text_;
    platform::ByteFile folded_;
};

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
    // folded with FoldText (in place: the buffers are changed) to the folded store,
    // and its line to the index list; the offset then moves past the record. With
    // both lengths 0 only the line is written. StoreFull: the record does not fit and
    // nothing was written. WriteFailed: a write failed; the working index is unusable
    // and Close() will report it.
    Result AppendDocument(const QString& entry, char* text, qint32 textLen, char* path,
                          qint32 pathLen);

    // Appends a document whose record is copied byte for byte from old (both stores),
    // where it lies at oldPlace. Consecutive reused records are copied in one step
    // when the next record of another kind comes or at Close(). Results as above.
    Result AppendReused(const QString& entry, const OldStores& old, const RecordPlace& oldPlace);

    // Makes the working files durable and closes them. False when anything written
    // since Open() was lost: the working files must then not be put in place.
    // A copy of reused records, here or in the appends above, raises RunInterrupted
    // (stop_signals.h) between its steps once a stop signal came.
    bool Close();

    // After a successful Close(): whether every record was reused at its old offset and
    // the old stores end where the new ones do. The new stores would then be the old
    // ones byte for byte; nothing was written to the working stores, and the old stores
    // are the ones to keep.
    bool StoresUnchanged() const { return storesUnchanged_; }

private:
    // Copies the pending run of reused records; false when a write failed.
    bool CopyPending();

    IndexFileNames names_;
    platform::ByteFile textStore_;
    platform::ByteFile foldedStore_;
    platform::ByteFile list_;
    qint32 offset_ = 0;
    bool failed_ = false;
    bool refusedForRoom_ = false;  // the document being appended was refused as StoreFull
    int listedWithLessForRoom_ = 0;
    // Reused records not copied yet: length bytes from oldOffset of source, to end at
    // offset_ in the new stores.
    struct PendingCopy {
        const OldStores* source = nullptr;
        qint64 oldOffset = 0;
        qint64 length = 0;
    } pending_;
    bool storesWritten_ = false;
    bool storesUnchanged_ = false;
};
