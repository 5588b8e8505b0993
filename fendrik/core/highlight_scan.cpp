// The result page's scans over UTF-8 bytes; see highlight_scan.h for the rules.
#include "fendrik/core/highlight_scan.h"

#include <algorithm>
#include <cstring>

#include "fendrik/core/page_file.h"
#include "platform/paths.h"

namespace {

constexpr char kOpenMark[] = "<span class=\"keyword\">";
constexpr char kCloseMark[] = "</span>";
// This is added to the unescaped count for each highlight, so the marks themselves take up part of
// the output limit.
constexpr int kMarkupLength = sizeof kOpenMark - 1 + sizeof kCloseMark - 1;  // 29 bytes

constexpr int kNameOutputLimit = 800;
constexpr int kSnippetOutputLimit = 4000;
constexpr int kSnippetSpan = 150;

const unsigned char* Bytes(const char* p) { return reinterpret_cast<const unsigned char*>(p); }

// Length of the first keyword, in list order, whose bytes all lie before end and equal
// the folded bytes at p; 0 when none does.
int MatchAt(const char* folded, int p, int end, const std::vector<QByteArray>& keywords) {
    for (const QByteArray& keyword : keywords) {
        const int k = static_cast<int>(keyword.size());
        // The length check keeps each comparison inside the scanned bytes, so a keyword that would
        // cross end does not match there. An empty keyword never matches.
        if (k > 0 && k <= end - p && std::memcmp(folded + p, keyword.constData(), k) == 0) return k;
    }
    return 0;
}

}  // namespace

// Finds the last separator by walking from lead byte to lead byte, then copies the name byte by
// byte. For "a/b/c.txt" (length 9), nameStart becomes 4, and "c.txt" is written.
int ExtractFileNameUtf8(char* out, const char* path, int length) {
    int nameStart = 0;
    for (int p = 0; p < length; p += PageCharLength(Bytes(path)[p])) {
        // A '/' byte inside a character's step, as its lead byte measures it, is passed over and
        // never tested.
        if (path[p] == platform::PathDelim) nameStart = p + 1;
    }
    int written = 0;
    for (int p = nameStart; p < length && path[p] != '\0'; ++p) out[written++] = path[p];
    out[written] = '\0';
    return 1;
}

int SnippetStartFrom(const char* text, int sync, int length, int firstHit) {
    // Computed in long long so that subtracting from a very negative firstHit cannot overflow int.
    const long long last = static_cast<long long>(firstHit) - kSnippetLead;  // passed over
    if (last < 0) return 0;
    int p = sync;
    while (p < length && p <= last) p += PageCharLength(Bytes(text)[p]);
    // The last step may jump past length, so the result is clamped. For firstHit 120 over ASCII
    // text, last is 70 and p stops at 71.
    return std::min(p, length);
}

int SnippetStart(const char* text, int length, int firstHit) {
    return SnippetStartFrom(text, 0, length, firstHit);
}

bool IsSureBoundary(const char* text, int q) {
    for (int j = 1; j <= 5 && j <= q; ++j) {
        // At distance j back, a character longer than j would cover q. A 3-byte lead two bytes
        // before q gives 3 > 2, so q is no boundary.
        if (PageCharLength(Bytes(text)[q - j]) > j) return false;
    }
    return true;
}

int SnippetReach(const std::vector<QByteArray>& keywords) {
    // Starts at 6, the longest step PageCharLength gives, so a character may be the longest unit.
    // With one 10-byte keyword the reach is 150 + 1 + 10 = 161.
    int longestUnit = 6;
    for (const QByteArray& keyword : keywords)
        longestUnit = std::max(longestUnit, int(keyword.size()));
    return kSnippetSpan + 1 + longestUnit;
}

QByteArray HighlightScan(ScanKind kind, const char* folded, char* unfolded, int start, int end,
                         const std::vector<QByteArray>& keywords) {
    const bool snippet = kind == ScanKind::Snippet;
    const int outputLimit = snippet ? kSnippetOutputLimit : kNameOutputLimit;
    QByteArray out;
    long long counted = 0;  // the output's length as it would be without escaping
    int p = start;
    // Unfolded bytes from mark on are still unwritten. Plain characters are flushed in one piece
    // at the next match or at the end.
    int mark = start;
    bool stopped = false;
    int unitEnd = start;
    while (p < end) {
        const int match = MatchAt(folded, p, end, keywords);
        if (match > 0) {
            AppendEscapedUtf8(out, unfolded + mark, p - mark);
            out += kOpenMark;
            AppendEscapedUtf8(out, unfolded + p, match);
            out += kCloseMark;
            counted += (p - mark) + kMarkupLength + match;
            unitEnd = p + match;
            mark = unitEnd;
        } else {
            const int length = PageCharLength(Bytes(unfolded)[p]);
            // The blank is written into unfolded before the pending bytes are flushed, so the
            // escaped output carries it. Characters inside a match never reach this branch.
            if (snippet && (unfolded[p] == '<' || unfolded[p] == '>')) unfolded[p] = ' ';
            unitEnd = p + length;
        }
        // The count changes only at a match, so Name and Path stop just after a highlight, with
        // nothing pending. A snippet from start 0 stops at the character whose last byte is at
        // 151.
        if (counted > outputLimit || (snippet && unitEnd - 1 - start > kSnippetSpan)) {
            stopped = true;
            break;
        }
        p = unitEnd;
    }
    if (!stopped) {
        // The max covers a start beyond end, where nothing is written.
        AppendEscapedUtf8(out, unfolded + mark, std::max(0, end - mark));
    } else if (snippet) {
        // The snippet ends with the whole unit that stopped it, never past the text.
        AppendEscapedUtf8(out, unfolded + mark, std::max(0, std::min(unitEnd, end) - mark));
    }
    return out;
}
