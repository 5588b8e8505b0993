// The upper half of a single-byte code page as glibc's iconv reads it: what the built-in
// tables are generated from at build time, and what a guess they lack is read with.
#pragma once

#include <array>

namespace xdoc2txt {

// The characters of the bytes 0x80-0xFF in a code page as iconv reads them, 0 where it
// defines none.
std::array<char32_t, 128> UpperHalfFromIconv(const char* codePage);

}  // namespace xdoc2txt
