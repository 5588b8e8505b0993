// Fuzzes the result page's scans over arbitrary document bytes and keywords: no scan may
// read outside its bytes, the snippet scan may read no further than SnippetReach past
// its start (the result page reads no more than that), and the snippet start found from
// a sure character boundary near it equals the one found walking from the first byte.
// Every buffer has exactly the size the scans may use, so AddressSanitizer catches any
// access beyond it.
#include <QByteArray>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "fendrik/core/highlight_scan.h"

namespace {

// Length-keeping stand-in for folding: a-z to A-Z.
std::vector<char> Upper(const std::vector<char>& bytes) {
    std::vector<char> out(bytes);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    // Header: keyword count and lengths, then a first hit; the rest is the text.
    const int keywordCount = data[0] % 4;
    std::size_t at = 1;
    std::vector<QByteArray> keywords;
    for (int k = 0; k < keywordCount && at < size; ++k) {
        const std::size_t wanted = 1 + data[at] % 8;
        ++at;
        const std::size_t length = std::min(wanted, size - at);
        if (length == 0) break;
        keywords.push_back(
            QByteArray(reinterpret_cast<const char*>(data + at), static_cast<qsizetype>(length))
                .toUpper());
        at += length;
    }
    if (size - at < 2) return 0;
    const int firstHit = (data[at] << 8 | data[at + 1]) - 1;
    at += 2;
    const std::vector<char> text(data + at, data + size);
    const int length = static_cast<int>(text.size());

    // Name and path, from exact-size buffers.
    std::vector<char> name(text.size() + 1);
    ExtractFileNameUtf8(name.data(), text.data(), length);
    const int nameLength = static_cast<int>(std::strlen(name.data()));
    std::vector<char> unfoldedName(name.begin(), name.begin() + nameLength);
    const std::vector<char> foldedName = Upper(unfoldedName);
    HighlightScan(ScanKind::Name, foldedName.data(), unfoldedName.data(), 0, nameLength, keywords);
    std::vector<char> unfoldedPath(text);
    const std::vector<char> foldedPath = Upper(text);
    HighlightScan(ScanKind::Path, foldedPath.data(), unfoldedPath.data(), 0, length, keywords);

    // Snippet start: from a sure boundary at or before the first position after
    // firstHit - 50, as the result page finds it, equals the walk from the first byte.
    const int start = SnippetStart(text.data(), length, firstHit);
    if (start < 0 || start > length) __builtin_trap();
    const int target = firstHit - 49;
    if (target > 0 && target < length) {
        for (int q = target; q >= 0; --q) {
            if (!IsSureBoundary(text.data(), q)) continue;
            if (SnippetStartFrom(text.data(), q, length, firstHit) != start) __builtin_trap();
            break;
        }
    }

    // Snippet: only the bytes up to SnippetReach past its start exist.
    const int reachEnd =
        std::min<long long>(length, static_cast<long long>(start) + SnippetReach(keywords));
    std::vector<char> unfolded(text.begin(), text.begin() + reachEnd);
    const std::vector<char> folded = Upper(unfolded);
    HighlightScan(ScanKind::Snippet, folded.data(), unfolded.data(), start, length, keywords);
    return 0;
}
