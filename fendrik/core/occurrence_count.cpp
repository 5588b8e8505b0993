// Counting keyword occurrences at character starts, fast enough to scan a whole
// folded store per search. Candidates are found with a block-wise search for two
// of the keyword's rarer bytes at once; only for a candidate whose character start
// cannot be seen from the five bytes before it (text that is not well-formed UTF-8)
// is the lead-byte walk replayed, and then only from the last position it settled.
// The result equals stepping through the record from its first byte, as described
// in the header.
#include "fendrik/core/occurrence_count.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "common/lead_byte.h"

#if defined(__x86_64__)  // SSE2 is part of every x86-64 processor
#include <immintrin.h>
#define FENDRIK_X86_SIMD 1
#endif

namespace {

constexpr std::array<unsigned char, 256> MakeStepTable() {
    std::array<unsigned char, 256> steps{};
    for (int b = 0; b < 256; ++b)
        steps[b] =
            static_cast<unsigned char>(text_unit::CharacterStep(static_cast<unsigned char>(b)));
    return steps;
}

// How far the walk moves past a byte that does not begin a match.
constexpr std::array<unsigned char, 256> kStep = MakeStepTable();
constexpr int kLongestStep = 6;

// A rough rank of how often a byte occurs in folded text (higher: more often), used
// only to choose which two keyword bytes the block search looks for.
int Commonness(unsigned char b) {
    if (b == ' ') return 255;
    if (std::strchr("ETAOINSRHLDCUM", b) != nullptr && b != 0) return 200;
    if (b >= 'A' && b <= 'Z') return 150;
    if (b >= '0' && b <= '9') return 120;
    if (b == 0xE3 || b == 0x81 || b == 0x82 || b == 0x83) return 230;  // kana
    if (b >= 0xE4 && b <= 0xE9) return 190;                            // CJK ideographs
    if (b >= 0xC2 && b <= 0xDF) return 180;                            // Latin, Greek leads
    if (b < 0x80) return 100;
    return 90;
}

// The lowest position >= from and <= last at which data holds the keyword, or -1.
// Positions whose two probe bytes match are verified with a full comparison.
int FindScalar(const unsigned char* data, int from, int last, const unsigned char* key, int len,
               int probe1, int probe2) {
    const unsigned char b1 = key[probe1], b2 = key[probe2];
    for (int q = from; q <= last; ++q) {
        if (data[q + probe1] == b1 && data[q + probe2] == b2 &&
            std::memcmp(data + q, key, static_cast<std::size_t>(len)) == 0)
            return q;
    }
    return -1;
}

#ifdef FENDRIK_X86_SIMD

// The same search 16 positions at a time.
int FindSse2(const unsigned char* data, int from, int last, const unsigned char* key, int len,
             int probe1, int probe2) {
    const __m128i v1 = _mm_set1_epi8(static_cast<char>(key[probe1]));
    const __m128i v2 = _mm_set1_epi8(static_cast<char>(key[probe2]));
    int s = from;
    for (; s + 15 <= last; s += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + s + probe1));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + s + probe2));
        unsigned mask = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, v1), _mm_cmpeq_epi8(b, v2))));
        while (mask != 0) {
            const int q = s + __builtin_ctz(mask);
            if (std::memcmp(data + q, key, static_cast<std::size_t>(len)) == 0) return q;
            mask &= mask - 1;
        }
    }
    return FindScalar(data, s, last, key, len, probe1, probe2);
}

// The same search 32 positions at a time, for processors with AVX2.
__attribute__((target("avx2"))) int FindAvx2(const unsigned char* data, int from, int last,
                                             const unsigned char* key, int len, int probe1,
                                             int probe2) {
    const __m256i v1 = _mm256_set1_epi8(static_cast<char>(key[probe1]));
    const __m256i v2 = _mm256_set1_epi8(static_cast<char>(key[probe2]));
    int s = from;
    for (; s + 31 <= last; s += 32) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + s + probe1));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + s + probe2));
        unsigned mask = static_cast<unsigned>(_mm256_movemask_epi8(
            _mm256_and_si256(_mm256_cmpeq_epi8(a, v1), _mm256_cmpeq_epi8(b, v2))));
        while (mask != 0) {
            const int q = s + __builtin_ctz(mask);
            if (std::memcmp(data + q, key, static_cast<std::size_t>(len)) == 0) return q;
            mask &= mask - 1;
        }
    }
    return FindSse2(data, s, last, key, len, probe1, probe2);
}

const bool kHasAvx2 = [] {
    __builtin_cpu_init();  // this initialiser may run before the one that reads the processor
    return __builtin_cpu_supports("avx2") != 0;
}();

#endif

bool HasSearchPath(ByteSearchPath path) {
    switch (path) {
#ifdef FENDRIK_X86_SIMD
    case ByteSearchPath::Avx2:
        return kHasAvx2;
    case ByteSearchPath::Sse2:
        return true;
#endif
    case ByteSearchPath::Plain:
        return true;
    default:
        return false;
    }
}

ByteSearchPath FastestSearchPath() {
    for (const ByteSearchPath path : {ByteSearchPath::Avx2, ByteSearchPath::Sse2})
        if (HasSearchPath(path)) return path;
    return ByteSearchPath::Plain;
}

ByteSearchPath g_searchPath = FastestSearchPath();

int Find(const unsigned char* data, int from, int last, const unsigned char* key, int len,
         int probe1, int probe2) {
    if (len == 1) {
        const void* hit =
            std::memchr(data + from, key[0], static_cast<std::size_t>(last - from + 1));
        return hit == nullptr ? -1
                              : static_cast<int>(static_cast<const unsigned char*>(hit) - data);
    }
    switch (g_searchPath) {
#ifdef FENDRIK_X86_SIMD
    case ByteSearchPath::Avx2:
        return FindAvx2(data, from, last, key, len, probe1, probe2);
    case ByteSearchPath::Sse2:
        return FindSse2(data, from, last, key, len, probe1, probe2);
#endif
    default:
        return FindScalar(data, from, last, key, len, probe1, probe2);
    }
}

// Whether the walk, standing at walk (a position it reaches), comes to q. Moves walk
// forward to q or, when it steps over q, to the first position after it.
bool WalkReaches(const unsigned char* data, int& walk, int q) {
    if (walk > q) return false;  // q lies inside the character that ends at walk
    // When no byte among the up to five before q announces a character reaching past
    // q, the walk, wherever it enters those bytes, lands on q: true for every
    // character start of well-formed UTF-8.
    bool seen = true;
    for (int p = std::max(walk, q - (kLongestStep - 1)); p < q; ++p) {
        if (p + kStep[data[p]] > q) {
            seen = false;
            break;
        }
    }
    if (seen) {
        walk = q;
        return true;
    }
    while (walk < q) walk += kStep[data[walk]];
    return walk == q;
}

}  // namespace

KeywordMatcher::KeywordMatcher(QByteArray keyword) : keyword_(std::move(keyword)) {
    // The two rarest bytes of the keyword as the block search's probes; among bytes
    // as common as each other, the second is taken far from the first, since
    // neighbouring letters often come together (a syllable) and so filter less.
    const int len = static_cast<int>(keyword_.size());
    const auto* key = reinterpret_cast<const unsigned char*>(keyword_.constData());
    for (int i = 1; i < len; ++i)
        if (Commonness(key[i]) < Commonness(key[probe1_])) probe1_ = i;
    probe2_ = probe1_ == 0 ? std::min(1, len - 1) : 0;
    for (int i = 0; i < len; ++i) {
        if (i == probe1_) continue;
        const int c = Commonness(key[i]), best = Commonness(key[probe2_]);
        if (c < best || (c == best && std::abs(i - probe1_) > std::abs(probe2_ - probe1_)))
            probe2_ = i;
    }
}

int KeywordMatcher::Count(const char* data, int length, int& firstPosition) const {
    return Scan(data, length, firstPosition, false);
}

bool KeywordMatcher::Occurs(const char* data, int length) const {
    int first = -1;
    return Scan(data, length, first, true) > 0;
}

int KeywordMatcher::Scan(const char* data, int length, int& firstPosition, bool stopAtFirst) const {
    firstPosition = -1;
    const int len = static_cast<int>(keyword_.size());
    // An empty keyword would match everywhere without moving on.
    if (len == 0 || length < len) return 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    const auto* key = reinterpret_cast<const unsigned char*>(keyword_.constData());
    const int last = length - len;
    int count = 0;
    int walk = 0;  // a position the walk reaches; nothing before it is looked at again
    int from = 0;
    while (from <= last) {
        const int q = Find(bytes, from, last, key, len, probe1_, probe2_);
        if (q < 0) break;
        if (WalkReaches(bytes, walk, q)) {
            ++count;
            if (firstPosition < 0) firstPosition = q;
            if (stopAtFirst) break;
            walk = q + len;  // matches never overlap
            from = walk;
        } else {
            from = q + 1;
        }
    }
    return count;
}

bool UseByteSearchPath(ByteSearchPath path) {
    if (path == ByteSearchPath::Fastest) path = FastestSearchPath();
    if (!HasSearchPath(path)) return false;
    g_searchPath = path;
    return true;
}

int CountOccurrences(const char* data, const char* keyword, int length, int& firstPosition) {
    return KeywordMatcher(QByteArray(keyword)).Count(data, length, firstPosition);
}
