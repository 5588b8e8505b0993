// The code page of a Word 6 or Word 95 document's 8-bit text as its fonts declare it.
// Those versions keep no code page for the text itself: Word wrote each run in the code
// page of its font's character set, which the font table holds.
#pragma once

#include <cstddef>
#include <string_view>

namespace xdoc2txt {

// The bytes at the start of a Word file's main stream ("WordDocument") that tell its
// version.
inline constexpr std::size_t kWordHeaderBytes = 4;

// True when header, the first kWordHeaderBytes of the main stream, is that of Word 6 or
// Word 95.
bool IsWord6Header(std::string_view header);

// The Windows code page (1250, 1251, ... 874) that the fonts of a Word 6/95 main stream
// declare for its text; 0 when the stream is of another version, its fonts declare only
// Western, symbol or double-byte character sets, or more than one other code page, or its
// text holds no byte outside ASCII, where the code page changes nothing.
int Word6CodePage(std::string_view stream);

}  // namespace xdoc2txt
