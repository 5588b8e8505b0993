#include "common/normalise_text.h"

#include <algorithm>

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
    if (s[1] == 0xBD && s[2] >= 0x81 && s[2] <= 0x9A) return static_cast<unsigned char>(s[2] - 0x20);
    return 0;
}

}  // namespace

int NormaliseText(char* buffer, int length) {
    if (length <= 0) return 0;
    auto* buf = reinterpret_cast<unsigned char*>(buffer);
    const int bound = std::min(length, text_unit::kMaxExaminedBytes);
    int read = 0, write = 0;
    while (read < bound) {
        if (bound - read >= 8) {
            const std::uint64_t word = text_unit::Load8(buf + read);
            if ((word & kHighBits) == 0 && !HasByteUpToBlank(word)) {
                text_unit::Store8(buf + write, word);
                read += 8;
                write += 8;
                continue;
            }
        }
        const unsigned char lead = buf[read];
        const int k = text_unit::SequenceLength(lead);
        if (k == 0) {
            ++read;
        } else if (k == 1) {
            if (!IsWhiteSpace(lead)) {
                buf[write++] = lead;
            } else if (write > 0 && buf[write - 1] != 0x20) {
                buf[write++] = 0x20;
            }
            ++read;
        } else if (k > length - read) {
            return text_unit::CopyCutOffTail(buf, read, write, length);
        } else {
            const unsigned char ascii = k == 3 ? FullWidthToAscii(buf + read) : 0;
            if (ascii != 0) {
                buf[write++] = ascii;
            } else {
                std::memmove(buf + write, buf + read, static_cast<std::size_t>(k));
                write += k;
            }
            read += k;
        }
    }
    return write;
}
