// The lead-byte walk shared by FoldText and NormaliseText. A sequence's length comes
// from its lead byte alone; the bytes after it are not checked as continuation bytes.
#pragma once

#include <cstdint>
#include <cstring>

namespace text_unit {

// Only lead bytes below this position are examined by either routine.
inline constexpr int kMaxExaminedBytes = 5'000'000;

// Length of the sequence a lead byte begins: 1 for ASCII, 0 for a byte that is dropped.
constexpr int SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead < 0xC2) return 0;
    if (lead < 0xE0) return 2;
    if (lead < 0xF0) return 3;
    if (lead < 0xF8) return 4;
    if (lead < 0xFC) return 5;
    if (lead < 0xFE) return 6;
    return 0;
}

// How far a scan that steps over every byte moves from a byte: the sequence length,
// and 1 for a byte that the text routines would drop.
constexpr int CharacterStep(unsigned char lead) {
    const int length = SequenceLength(lead);
    return length == 0 ? 1 : length;
}

inline constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;

inline std::uint64_t Load8(const unsigned char* p) {
    std::uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline void Store8(unsigned char* p, std::uint64_t v) { std::memcpy(p, &v, sizeof v); }

// The walk itself, in place and in one forward pass. Eight ASCII bytes at once go
// through wordRule(word), which rewrites them and returns true, or returns false when
// they need the byte-by-byte way. An ASCII byte goes through
// asciiRule(buffer, read, write) and a longer sequence of k bytes through
// sequenceRule(buffer, read, k, write); each writes the result of what stands at read
// to write (never more bytes than it reads) and returns how many bytes it wrote.
// Dropped lead bytes write nothing; a final sequence cut off by length is copied
// unchanged.
template <typename WordRule, typename AsciiRule, typename SequenceRule>
int WalkLeadBytes(char* text, int length, WordRule wordRule, AsciiRule asciiRule,
                  SequenceRule sequenceRule) {
    if (length <= 0) return 0;
    auto* buffer = reinterpret_cast<unsigned char*>(text);
    const int bound = length < kMaxExaminedBytes ? length : kMaxExaminedBytes;
    int read = 0, write = 0;
    while (read < bound) {
        if (bound - read >= 8) {
            std::uint64_t word = Load8(buffer + read);
            if ((word & kHighBits) == 0 && wordRule(word)) {
                Store8(buffer + write, word);
                read += 8;
                write += 8;
                continue;
            }
        }
        const int k = SequenceLength(buffer[read]);
        if (k == 1) {
            write += asciiRule(buffer, read, write);
            ++read;
        } else if (k == 0) {
            ++read;
        } else if (k > length - read) {
            const int rest = length - read;
            std::memmove(buffer + write, buffer + read, static_cast<std::size_t>(rest));
            return write + rest;
        } else {
            write += sequenceRule(buffer, read, k, write);
            read += k;
        }
    }
    return write;
}

}  // namespace text_unit
