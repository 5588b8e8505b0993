/*
 * Builds a code page's upper half by converting each byte 0x80-0xFF alone through iconv into
 * UTF-32LE; bytes iconv rejects or leaves without output stay 0.
 */
#include "xdoc2txt/code_page_upper_half.h"

#include <iconv.h>

#include <cstddef>

#include "xdoc2txt/released_ptr.h"

namespace xdoc2txt {

std::array<char32_t, 128> UpperHalfFromIconv(const char* codePage) {
    std::array<char32_t, 128> upperHalf{};
    const iconv_t opened = iconv_open("UTF-32LE", codePage);
    // A code page iconv cannot open yields all zeros.
    if (opened == reinterpret_cast<iconv_t>(-1)) return upperHalf;
    const ReleasedPtr<void, iconv_close> converter(opened);
    void* cd = converter.get();
    for (int b = 0; b < 128; ++b) {
        char in = static_cast<char>(b + 0x80);
        unsigned char out[16];
        char* ip = &in;
        char* op = reinterpret_cast<char*>(out);
        std::size_t inLeft = 1, outLeft = sizeof out;
        // Resets the converter's state so that no earlier byte affects this one.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        if (iconv(cd, &ip, &inLeft, &op, &outLeft) == static_cast<std::size_t>(-1)) continue;
        // CP1258 holds a letter back for an accent that may follow.
        iconv(cd, nullptr, nullptr, &op, &outLeft);
        // Under four output bytes means no whole character came out.
        if (sizeof out - outLeft >= 4)
            upperHalf[b] =
                out[0] | out[1] << 8 | out[2] << 16 | static_cast<char32_t>(out[3]) << 24;
    }
    return upperHalf;
}

}  // namespace xdoc2txt
