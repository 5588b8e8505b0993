/*
 * Validates UTF-8 one character at a time; the prefix scan skips ASCII in eight-byte words and
 * hands every other lead byte to the single-character check.
 */
#include "platform/utf8_check.h"

#include <cstdint>
#include <cstring>

namespace platform {

std::size_t ValidUtf8CharLength(std::string_view bytes) {
    if (bytes.empty()) return 0;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const unsigned char lead = p[0];
    if (lead < 0x80) return 1;
    std::size_t length;
    unsigned char min2 = 0x80, max2 = 0xBF;  // allowed range of the second byte
    // Leads C0 and C1 would only encode overlong two-byte forms, so they fall to the rejecting
    // branch along with stray continuation bytes and F5 and above.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) min2 = 0xA0;  // overlong
        if (lead == 0xED) max2 = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) min2 = 0x90;  // overlong
        if (lead == 0xF4) max2 = 0x8F;  // above U+10FFFF
    } else {
        return 0;
    }
    if (bytes.size() < length) return 0;
    if (p[1] < min2 || p[1] > max2) return 0;
    for (std::size_t k = 2; k < length; ++k)
        if ((p[k] & 0xC0) != 0x80) return 0;
    return length;
}

std::size_t ValidUtf8PrefixLength(std::string_view bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t size = bytes.size();
    std::size_t i = 0;
    while (i < size) {
        if (p[i] < 0x80) {
            ++i;
            // Runs of ASCII, the bulk of index lists, settings and documents, go eight
            // bytes at a time.
            while (size - i >= 8) {
                std::uint64_t word;
                std::memcpy(&word, p + i, sizeof word);
                // Any byte with its top bit set stops the word scan, and the outer loop goes on
                // byte by byte from that word's first byte, so the ASCII before it is still
                // counted.
                if ((word & 0x8080808080808080ULL) != 0) break;
                i += 8;
            }
            continue;
        }
        const std::size_t length = ValidUtf8CharLength(bytes.substr(i));
        if (length == 0) break;
        i += length;
    }
    return i;
}

}  // namespace platform
