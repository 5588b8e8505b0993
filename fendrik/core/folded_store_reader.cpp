// Record reads for the search: one read per stretch of the store rather than per
// record. A stretch is at least kStretchBytes (the records of one document are
// usually far smaller), and never more than the buffer.
#include "fendrik/core/folded_store_reader.h"

#include <algorithm>

#include "common/index_format.h"
#include "platform/regular_file.h"

namespace {

// Large enough that reads are few, small enough that the bytes read are still in the
// processor's cache when the keywords are matched against them.
constexpr int kStretchBytes = 1 << 20;

}  // namespace

bool FoldedStoreReader::Open(const QString& path) {
    heldSize_ = 0;
    return platform::OpenRegularFile(file_, path, QIODevice::Unbuffered);
}

int FoldedStoreReader::ReadAt(qint64 offset, char* to, int size) {
    if (size <= 0 || !file_.seek(offset)) return 0;
    const qint64 got = file_.read(to, size);
    return got > 0 ? static_cast<int>(got) : 0;  // a failed read counts as no bytes
}

FoldedRecord FoldedStoreReader::Read(int offset, int textLen, int pathLen) {
    FoldedRecord record;
    record.data = buffer_;
    const RecordPlace place{textLen, pathLen, offset};
    if (!place.IsWellFormed()) return record;
    const qint64 length = place.Length();
    record.keptText = textLen;
    if (length == 0) return record;

    if (length > capacity_) {
        heldSize_ = 0;  // the buffer no longer holds a stretch of the store
        if (pathLen > capacity_) {
            record.keptText = capacity_;
            record.size = ReadAt(offset, buffer_, capacity_);
            return record;
        }
        record.keptText = capacity_ - pathLen;
        record.pathShift = textLen - record.keptText;
        record.size = ReadAt(offset, buffer_, record.keptText);
        if (record.size == record.keptText)
            record.size += ReadAt(place.PathOffset(), buffer_ + record.keptText, pathLen);
        return record;
    }

    const qint64 end = offset + length;
    if (offset < heldStart_ || end > heldStart_ + heldSize_) {
        heldStart_ = offset;
        heldSize_ = ReadAt(
            offset, buffer_,
            static_cast<int>(std::min<qint64>(capacity_, std::max<qint64>(length, kStretchBytes))));
    }
    const qint64 available = std::min(end, heldStart_ + heldSize_) - offset;
    record.data = buffer_ + (offset - heldStart_);
    record.size = static_cast<int>(std::max<qint64>(0, available));
    return record;
}
