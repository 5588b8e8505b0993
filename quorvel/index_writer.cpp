#include "quorvel/index_writer.h"

#include <algorithm>

#include "common/fold_text.h"

bool FoldInPlace(char* text, qint32 textLen, char* path, qint32 pathLen) {
    // The lengths stay as they are: FoldText keeps every character's length in the
    // normalised text and UTF-8 paths that reach the stores.
    FoldText(text, textLen);
    FoldText(path, pathLen);
    return true;
}

WorkingIndexWriter::WorkingIndexWriter(const IndexFileNames& names) : names_(names) {}

bool WorkingIndexWriter::Open() {
    offset_ = 0;
    failed_ = false;
    refusedForRoom_ = false;
    listedWithLessForRoom_ = 0;
    return textStore_.OpenForAppend(names_.WorkingTextStore) &&
           foldedStore_.OpenForAppend(names_.WorkingFoldedStore) &&
           list_.OpenForAppend(names_.WorkingList);
}

bool WorkingIndexWriter::Fits(qint32 textLen, qint32 pathLen) const {
    if (textLen < 0 || pathLen < 0) return false;
    return static_cast<qint64>(offset_) + textLen + pathLen <= kMaxStoreBytes;
}

WorkingIndexWriter::Result WorkingIndexWriter::AppendDocument(const QString& entry, char* text,
                                                              qint32 textLen, char* path,
                                                              qint32 pathLen,
                                                              const FoldRecord& fold) {
    if (failed_) return Result::WriteFailed;
    if (!Fits(textLen, pathLen)) {
        refusedForRoom_ = true;
        return Result::StoreFull;
    }
    if (textLen > 0 || pathLen > 0) {
        if (!textStore_.Append(text, textLen) || !textStore_.Append(path, pathLen) ||
            !AppendFolded(text, textLen, path, pathLen, fold)) {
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
    if (refusedForRoom_) ++listedWithLessForRoom_;
    refusedForRoom_ = false;
    return Result::Appended;
}

bool WorkingIndexWriter::AppendFolded(char* text, qint32 textLen, char* path, qint32 pathLen,
                                      const FoldRecord& fold) {
    if (!fold(text, textLen, path, pathLen)) {
        // The folded bytes could not be had (an old store cut short): fold the record
        // just written instead, so that both stores keep the same layout.
        if (textStore_.ReadAt(offset_, text, textLen) != textLen ||
            textStore_.ReadAt(static_cast<qint64>(offset_) + textLen, path, pathLen) != pathLen)
            return false;
        FoldInPlace(text, textLen, path, pathLen);
    }
    return foldedStore_.Append(text, textLen) && foldedStore_.Append(path, pathLen);
}

bool WorkingIndexWriter::Close() {
    for (platform::ByteFile* file : {&textStore_, &foldedStore_, &list_}) {
        if (!file->IsOpen()) continue;
        const bool synced = file->Sync();
        const bool closed = file->Close();
        if (!synced || !closed) failed_ = true;
    }
    return !failed_;
}

RecordLengths OldStore::ReadRecord(qint32 offset, RecordLengths wanted, char* text,
                                   qint32 textCapacity, char* path, qint32 pathCapacity) const {
    RecordLengths got;
    if (offset < 0) return got;
    const qint32 textWanted = std::clamp(wanted.textLen, 0, std::max(textCapacity, 0));
    const qint32 pathWanted = std::clamp(wanted.pathLen, 0, std::max(pathCapacity, 0));
    got.textLen = static_cast<qint32>(file_.ReadAt(offset, text, textWanted));
    if (got.textLen < textWanted) return got;  // the store ends inside the text
    // The path follows the whole text, also when the text was cut to its buffer.
    const qint64 pathOffset = static_cast<qint64>(offset) + std::max(wanted.textLen, 0);
    got.pathLen = static_cast<qint32>(file_.ReadAt(pathOffset, path, pathWanted));
    return got;
}
