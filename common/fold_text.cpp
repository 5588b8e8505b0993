#include "common/fold_text.h"

#include "common/lead_byte.h"

namespace {

using text_unit::kHighBits;

// a-z to A-Z in eight ASCII bytes at once.
std::uint64_t FoldAsciiWord(std::uint64_t v) {
    const std::uint64_t atLeastA = v + 0x1F1F1F1F1F1F1F1FULL;  // high bit set where byte >= 'a'
    const std::uint64_t aboveZ = v + 0x0505050505050505ULL;    // high bit set where byte > 'z'
    const std::uint64_t lower = atLeastA & ~aboveZ & kHighBits;
    return v - (lower >> 2);
}

// The folded code point of a two-byte character, or cp itself when none applies.
unsigned FoldTwoByteCodePoint(unsigned cp) {
    if (cp >= 0xE0 && cp <= 0xFF) return cp - 0x20;
    if (cp >= 0x101 && cp <= 0x137 && (cp & 1)) return cp - 1;
    if (cp >= 0x13A && cp <= 0x148 && !(cp & 1)) return cp - 1;
    if (cp >= 0x14B && cp <= 0x177 && (cp & 1)) return cp - 1;
    if (cp == 0x17A || cp == 0x17C || cp == 0x17E) return cp - 1;
    if (cp == 0x219 || cp == 0x21B) return cp - 1;
    if (cp >= 0x3B1 && cp <= 0x3C9) return cp - 0x20;
    return cp;
}

// Writes the sequence of k (2 to 6) bytes at in to out, which is in itself or lies
// before it, folded where a mapping applies.
void FoldSequence(const unsigned char* in, unsigned char* out, int k) {
    unsigned char b0 = in[0], b1 = in[1], b2 = k > 2 ? in[2] : 0;
    if (k == 2 && (b1 & 0xC0) == 0x80) {
        const unsigned cp = ((b0 & 0x1Fu) << 6) | (b1 & 0x3Fu);
        const unsigned folded = FoldTwoByteCodePoint(cp);
        b0 = static_cast<unsigned char>(0xC0 | (folded >> 6));
        b1 = static_cast<unsigned char>(0x80 | (folded & 0x3F));
    } else if (k == 3 && b0 == 0xE3 &&
               ((b1 == 0x82 && b2 >= 0xA1 && b2 <= 0xBF) ||
                (b1 == 0x83 && b2 <= 0xB6 && b2 >= 0x80))) {
        // Katakana U+30A1-U+30F6 to hiragana, 0x60 code points lower.
        const unsigned folded = (((b1 & 0x3Fu) << 6) | (b2 & 0x3Fu)) - 0x60;
        b1 = static_cast<unsigned char>(0x80 | (folded >> 6));
        b2 = static_cast<unsigned char>(0x80 | (folded & 0x3F));
    }
    std::memmove(out, in, static_cast<std::size_t>(k));
    out[0] = b0;
    out[1] = b1;
    if (k > 2) out[2] = b2;
}

}  // namespace

int FoldText(char* buffer, int length) {
    return text_unit::WalkLeadBytes(
        buffer, length,
        [](std::uint64_t& word) {
            word = FoldAsciiWord(word);
            return true;
        },
        [](unsigned char* buf, int read, int write) {
            const unsigned char c = buf[read];
            buf[write] = (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 0x20) : c;
            return 1;
        },
        [](unsigned char* buf, int read, int k, int write) {
            FoldSequence(buf + read, buf + write, k);
            return k;
        });
}
