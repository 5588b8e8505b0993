#include "common/normalise_text.h"

#include "common/lead_byte.h"

namespace {

using text_unit::kHighBits;

// True when any of eight ASCII bytes is at most 0x20: a possible white-space byte, so
// the word needs the byte-by-byte path.
bool HasByteUpToBlank(std::uint64_t v) {
    return ((v - 0x2121212121212121ULL) & ~v & kHighBits) != 0;
}

bool IsWhiteSpace(unsigned char b) { return b == 0x09 || b == 0x0A || b == 0x0D || b == 0x20; }

// The ASCII byte a full-width digit or Latin letter (EF BC 90-99, EF BC A1-BA,
// EF BD 81-9A) becomes, or 0 when the three bytes are none of those.
unsigned char FullWidthToAscii(const unsigned char* s) {
    if (s[0] != 0xEF) return 0;
    if (s[1] == 0xBC && ((s[2] >= 0x90 && s[2] <= 0x99) || (s[2] >= 0xA1 && s[2] <= 0xBA)))
        return static_cast<unsigned char>(s[2] - 0x60);
    if (s[1] == 0xBD && s[2] >= 0x81 && s[2] <= 0x9A)
        return static_cast<unsigned char>(s[2] - 0x20);
    return 0;
}

}  // namespace

int NormaliseText(char* buffer, int length) {
    return text_unit::WalkLeadBytes(
        buffer, length, [](std::uint64_t word) { return !HasByteUpToBlank(word); },
        [](unsigned char* buf, int read, int write) {
            const unsigned char c = buf[read];
            if (!IsWhiteSpace(c)) {
                buf[write] = c;
                return 1;
            }
            // One blank for a run of white space, none at the start.
            if (write == 0 || buf[write - 1] == 0x20) return 0;
            buf[write] = 0x20;
            return 1;
        },
        [](unsigned char* buf, int read, int k, int write) {
            const unsigned char ascii = k == 3 ? FullWidthToAscii(buf + read) : 0;
            if (ascii != 0) {
                buf[write] = ascii;
                return 1;
            }
            std::memmove(buf + write, buf + read, static_cast<std::size_t>(k));
            return k;
        });
}
