// The byte matcher of the search: counts a folded keyword in a folded record. A match
// may only begin where a character begins, found by stepping from the record's start
// by the lengths that lead bytes announce, and matches never overlap.
#pragma once

#include <QByteArray>

// One folded keyword, prepared once per search and matched against many records.
class KeywordMatcher {
public:
    explicit KeywordMatcher(QByteArray keyword);

    // Number of occurrences of the keyword in data[0, length), and through
    // firstPosition the position of the first one (-1 when there is none). A match
    // is tried at 0 and, after a mismatch at off, at off + the length of the character
    // whose lead byte is data[off] (C2-DF 2, E0-EF 3, F0-F7 4, F8-FB 5, FC-FD 6, any
    // other byte 1); after a match, right after it. Nothing at or past length is read.
    int Count(const char* data, int length, int& firstPosition) const;

    // Whether Count would find at least one occurrence; stops at the first.
    bool Occurs(const char* data, int length) const;

private:
    // Count, or with stopAtFirst only up to the first occurrence.
    int Scan(const char* data, int length, int& firstPosition, bool stopAtFirst) const;

    QByteArray keyword_;
    // Positions of the two keyword bytes that candidate positions are first tested on.
    int probe1_ = 0;
    int probe2_ = 0;
};

// The block search that finds candidate positions. Every path gives the same results;
// the program keeps Fastest (the widest this processor has), tests force each in turn.
enum class ByteSearchPath { Fastest, Avx2, Sse2, Plain };

// Makes every later search use path; false (and nothing changed) when this processor
// or build lacks it.
bool UseByteSearchPath(ByteSearchPath path);

// The matcher for a NUL-terminated keyword, for a single call.
int CountOccurrences(const char* data, const char* keyword, int length, int& firstPosition);
