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

// Copies the bytes from read to length to write unchanged: the end of a text whose
// last sequence is cut off. Returns the new write position.
inline int CopyCutOffTail(unsigned char* buffer, int read, int write, int length) {
    const int rest = length - read;
    std::memmove(buffer + write, buffer + read, static_cast<std::size_t>(rest));
    return write + rest;
}

}  // namespace text_unit
