// Well-formed UTF-8, checked byte by byte: the one rule by which both programs and the
// converter tell valid text from bytes to drop or refuse. Plain C++ with no Qt, so that
// the converter's text path can use it and still link only the C and C++ runtimes.
#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

// Number of bytes of the well-formed UTF-8 character at the start of bytes, 0 when
// none: no overlong forms, no UTF-16 surrogates, nothing above U+10FFFF, no character
// cut off at the end.
std::size_t ValidUtf8CharLength(std::string_view bytes);

// Length of the longest prefix of bytes that is well-formed UTF-8 (a character cut off
// at the end is not part of it).
std::size_t ValidUtf8PrefixLength(std::string_view bytes);

// True when all of bytes is well-formed UTF-8.
inline bool IsStrictUtf8(std::string_view bytes) {
    return ValidUtf8PrefixLength(bytes) == bytes.size();
}

}  // namespace platform
