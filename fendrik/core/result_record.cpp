// One result's record, read as narrowly as the scans allow; see result_record.h.
#include "fendrik/core/result_record.h"

#include <algorithm>
#include <cstring>

#include "common/index_format.h"
#include "fendrik/core/highlight_scan.h"
#include "platform/regular_file.h"

namespace {

// How far before the snippet's start a character boundary is looked for.
constexpr int kSyncWindow = 64;

struct RecordLayout {
    qint64 offset = 0;
    int textLength = 0;        // as the folded store delivers it
    int pathLength = 0;        // as the folded store delivers it
    qint64 textPathPos = 0;    // where the unfolded path part starts in the text store
    qint64 foldedPathPos = 0;  // where the folded path part starts in the folded store
};

RecordLayout LayOut(const StoreFile& textStore, const StoreFile& foldedStore,
                    const ResultRecordPlace& place) {
    RecordLayout layout;
    if (place.offset < 0) return layout;
    layout.offset = place.offset;
    const int textLen = std::clamp(place.textLen, 0, SearchState::kBufferSize);
    const int pathLen = std::clamp(place.pathLen, 0, kMaxPathBytes);
    const int textRead = textStore.Available(layout.offset, textLen);
    const int pathRead = textStore.Available(layout.offset + textRead, pathLen);
    layout.textLength = foldedStore.Available(layout.offset, textRead);
    layout.pathLength = foldedStore.Available(layout.offset + layout.textLength, pathRead);
    layout.textPathPos = layout.offset + textRead;
    layout.foldedPathPos = layout.offset + layout.textLength;
    return layout;
}

// The snippet's start, found from a sure character boundary shortly before it; only
// when the bytes there give none (not UTF-8 at all) is the text read from its start.
int FindSnippetStart(StoreFile& textStore, const RecordLayout& layout, int firstHit, char* text) {
    const long long lastPassed = static_cast<long long>(firstHit) - kSnippetLead;
    if (lastPassed < 0) return 0;
    if (lastPassed + 1 >= layout.textLength) return layout.textLength;
    const int target = static_cast<int>(lastPassed) + 1;
    const int low = std::max(0, target - kSyncWindow);
    const int high = std::min(layout.textLength, target + 6);
    textStore.ReadAt(layout.offset + low, text + low, high - low);
    const int lowestCandidate = low == 0 ? 0 : low + 5;
    for (int q = target; q >= lowestCandidate; --q) {
        if (IsSureBoundary(text, q)) return SnippetStartFrom(text, q, layout.textLength, firstHit);
    }
    textStore.ReadAt(layout.offset, text, target);
    return SnippetStart(text, layout.textLength, firstHit);
}

// Scans a file name cut from both paths; the name ends at its zero byte.
QByteArray ScanName(char* foldedPath, char* unfoldedPath, int pathLength,
                    const std::vector<QByteArray>& keywords) {
    char foldedName[kPathBufferBytes];
    char unfoldedName[kPathBufferBytes];
    ExtractFileNameUtf8(foldedName, foldedPath, pathLength);
    ExtractFileNameUtf8(unfoldedName, unfoldedPath, pathLength);
    const int end = static_cast<int>(std::min(std::strlen(foldedName), std::strlen(unfoldedName)));
    return HighlightScan(ScanKind::Name, foldedName, unfoldedName, 0, end, keywords);
}

}  // namespace

bool StoreFile::Open(const QString& path) {
    if (!platform::OpenRegularFile(file_, path, QIODevice::Unbuffered)) return false;
    size_ = file_.size();
    return true;
}

int StoreFile::Available(qint64 position, int count) const {
    if (position < 0 || count <= 0 || position >= size_) return 0;
    return static_cast<int>(std::min<qint64>(count, size_ - position));
}

void StoreFile::ReadAt(qint64 position, char* dest, int count) {
    if (count <= 0) return;
    qint64 got = 0;
    if (position >= 0 && file_.seek(position)) got = std::max<qint64>(0, file_.read(dest, count));
    std::memset(dest + got, 0, static_cast<size_t>(count - got));
}

ShownRecord ReadShownRecord(StoreFile& textStore, StoreFile& foldedStore,
                            const ResultRecordPlace& place, SearchState& state) {
    const RecordLayout layout = LayOut(textStore, foldedStore, place);
    const std::vector<QByteArray>& keywords = state.KeywordList;
    ShownRecord shown;

    char unfoldedPath[kPathBufferBytes];
    char foldedPath[kPathBufferBytes];
    textStore.ReadAt(layout.textPathPos, unfoldedPath, layout.pathLength);
    foldedStore.ReadAt(layout.foldedPathPos, foldedPath, layout.pathLength);
    shown.name = ScanName(foldedPath, unfoldedPath, layout.pathLength, keywords);
    shown.path =
        HighlightScan(ScanKind::Path, foldedPath, unfoldedPath, 0, layout.pathLength, keywords);

    char* text = state.TextBuffer.get();
    char* folded = state.FoldedBuffer.get();
    const int start = FindSnippetStart(textStore, layout, place.firstHit, text);
    const int reachEnd = static_cast<int>(
        std::min<qint64>(layout.textLength, qint64{start} + SnippetReach(keywords)));
    if (reachEnd > start) {
        textStore.ReadAt(layout.offset + start, text + start, reachEnd - start);
        foldedStore.ReadAt(layout.offset + start, folded + start, reachEnd - start);
    }
    shown.snippet =
        HighlightScan(ScanKind::Snippet, folded, text, start, layout.textLength, keywords);
    return shown;
}
