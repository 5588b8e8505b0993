/*
 * Writes the working index: each new document's text and path go to the text store and, folded, to
 * the folded store, and a list line records where they begin. Reused old records are not copied at
 * once; they gather into one pending range that grows while they follow each other in the old
 * stores, and it is copied out when a record that does not follow, a new document or Close comes.
 * A failure sticks: every later append returns WriteFailed.
 */
#include "quorvel/index_writer.h"

#include <algorithm>
#include <cstring>

#include "common/fold_text.h"
#include "quorvel/record_fit.h"
#include "quorvel/stop_signals.h"

namespace {

// Reused records are copied in steps of this many bytes of each store, and a stop
// signal is looked at before each step.
constexpr qint64 kCopyStepBytes = qint64{32} << 20;

}  // namespace

bool OldStores::Open(const IndexFileNames& names) {
    if (text_.OpenForReading(names.TextStore) && folded_.OpenForReading(names.FoldedStore))
        return true;
    // If the text store opened but the folded one did not, neither is left open.
    Close();
    return false;
}

void OldStores::Close() {
    text_.Close();
    folded_.Close();
}

// A record is reusable only when its bounds pass IsCopyableOldRecord, the text store holds exactly
// path at its path offset, and the folded store holds the fold of those same bytes there.
bool OldStores::HoldRecord(const RecordPlace& place, const QByteArray& path) const {
    if (!IsCopyableOldRecord(place.offset, place.textLen, place.pathLen)) return false;
    const qint32 pathLen = place.pathLen;
    if (pathLen != path.size()) return false;
    // Record buffers hold any path that passed the test above.
    char stored[kPathBufferBytes];
    char folded[kPathBufferBytes];
    const qint64 pathOffset = place.PathOffset();
    if (text_.ReadAt(pathOffset, stored, pathLen) != pathLen ||
        std::memcmp(stored, path.constData(), static_cast<size_t>(pathLen)) != 0)
        return false;
    if (folded_.ReadAt(pathOffset, folded, pathLen) != pathLen) return false;
    FoldText(stored, pathLen);
    return std::memcmp(stored, folded, static_cast<size_t>(pathLen)) == 0;
}

WorkingIndexWriter::WorkingIndexWriter(const IndexFileNames& names) : names_(names) {}

bool WorkingIndexWriter::Open() {
    offset_ = 0;
    failed_ = false;
    refusedForRoom_ = false;
    listedWithLessForRoom_ = 0;
    pending_ = {};
    storesWritten_ = false;
    storesUnchanged_ = false;
    return textStore_.OpenForAppend(names_.WorkingTextStore) &&
           foldedStore_.OpenForAppend(names_.WorkingFoldedStore) &&
           list_.OpenForAppend(names_.WorkingList);
}

bool WorkingIndexWriter::Fits(qint32 textLen, qint32 pathLen) const {
    if (textLen < 0 || pathLen < 0) return false;
    // The sum is taken in 64 bits, so two lengths near the qint32 limit cannot wrap past the store
    // limit.
    return static_cast<qint64>(offset_) + textLen + pathLen <= kMaxStoreBytes;
}

WorkingIndexWriter::Result WorkingIndexWriter::AppendDocument(const QString& entry, char* text,
                                                              qint32 textLen, char* path,
                                                              qint32 pathLen) {
    if (failed_) return Result::WriteFailed;
    if (!Fits(textLen, pathLen)) {
        refusedForRoom_ = true;
        return Result::StoreFull;
    }
    if (textLen > 0 || pathLen > 0) {
        // Pending reused bytes are written first so the stores keep list order; a failed copy
        // skips this document's writes.
        const bool written =
            CopyPending() && textStore_.Append(text, textLen) && textStore_.Append(path, pathLen);
        // The lengths stay as they are: FoldText keeps every character's length in the
        // normalised text and UTF-8 paths that reach the stores.
        FoldText(text, textLen);
        FoldText(path, pathLen);
        // Set even when a write failed, since bytes may already have reached the stores.
        storesWritten_ = true;
        if (!written || !foldedStore_.Append(text, textLen) ||
            !foldedStore_.Append(path, pathLen)) {
            failed_ = true;
            return Result::WriteFailed;
        }
    }
    const QByteArray line = IndexListLine(entry, textLen, pathLen, offset_);
    if (!list_.Append(line.constData(), line.size())) {
        failed_ = true;
        return Result::WriteFailed;
    }
    offset_ += textLen + pathLen;
    // A document appended right after one or more refused for room is counted: it fit where a
    // larger one did not.
    if (refusedForRoom_) ++listedWithLessForRoom_;
    refusedForRoom_ = false;
    return Result::Appended;
}

WorkingIndexWriter::Result WorkingIndexWriter::AppendReused(const QString& entry,
                                                            const OldStores& old,
                                                            const RecordPlace& oldPlace) {
    if (failed_) return Result::WriteFailed;
    if (!Fits(oldPlace.textLen, oldPlace.pathLen)) {
        refusedForRoom_ = true;
        return Result::StoreFull;
    }
    const qint64 length = oldPlace.Length();
    if (length > 0) {
        // A record that follows the pending range in the same old stores extends it: pending at
        // offset 100 with length 50, then a record at 150 of length 30, gives one range of 80
        // bytes from 100.
        const bool follows =
            pending_.source == &old && pending_.oldOffset + pending_.length == oldPlace.offset;
        if (!follows) {
            if (!CopyPending()) {
                failed_ = true;
                return Result::WriteFailed;
            }
            pending_ = {&old, oldPlace.offset, 0};
        }
        pending_.length += length;
    }
    // The list line holds the offset in the working stores, where records are packed, not the old
    // offset.
    const QByteArray line = IndexListLine(entry, oldPlace.textLen, oldPlace.pathLen, offset_);
    if (!list_.Append(line.constData(), line.size())) {
        failed_ = true;
        return Result::WriteFailed;
    }
    offset_ += oldPlace.textLen + oldPlace.pathLen;
    return Result::Appended;
}

bool WorkingIndexWriter::CopyPending() {
    if (pending_.length == 0) return true;
    // Cleared before copying, so a failed copy is not repeated by a later call.
    const PendingCopy copy = pending_;
    pending_ = {};
    storesWritten_ = true;
    for (qint64 done = 0; done < copy.length; done += kCopyStepBytes) {
        // A run of reused records may be most of a store of gigabytes.
        StopIfSignalled();
        // A range of 70 MiB is copied as 32, 32 and 6 MiB.
        const qint64 step = std::min(kCopyStepBytes, copy.length - done);
        if (!textStore_.AppendFrom(copy.source->Text(), copy.oldOffset + done, step) ||
            !foldedStore_.AppendFrom(copy.source->Folded(), copy.oldOffset + done, step))
            return false;
    }
    return true;
}

bool WorkingIndexWriter::Close() {
    // Every record so far reused where it was, and nothing after them in the old
    // stores: the copy would give the old stores again.
    storesUnchanged_ = !failed_ && !storesWritten_ && pending_.source && pending_.oldOffset == 0 &&
                       pending_.length == offset_ && pending_.source->AreOfSize(offset_);
    // When every record was reused in order from offset 0 and the old stores are exactly offset_
    // bytes long (500 reused from 0, stores of 500), nothing is copied; otherwise the pending
    // range is written out before syncing.
    if (!storesUnchanged_ && !failed_ && !CopyPending()) failed_ = true;
    pending_ = {};
    // Each open file is synced and closed even after an earlier failure, so none is left open.
    for (platform::ByteFile* file : {&textStore_, &foldedStore_, &list_}) {
        if (!file->IsOpen()) continue;
        const bool synced = file->Sync();
        const bool closed = file->Close();
        if (!synced || !closed) failed_ = true;
    }
    // A failed sync or close also clears the unchanged flag, so a false return never comes with it
    // set.
    if (failed_) storesUnchanged_ = false;
    return !failed_;
}
