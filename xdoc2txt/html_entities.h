// Named character references of HTML (the HTML 4 set and &apos;, which is what pages and
// mail actually use) and the decoding of one reference.
#pragma once

#include <cstddef>
#include <string_view>

namespace xdoc2txt {

// Decodes the character reference at the start of text, which begins just after "&":
// "amp;", "#233;", "#xE9;". On success sets codePoint and the number of bytes taken
// (the ";" included when present) and returns true. Numeric references to C1 controls
// are read as windows-1252, as browsers do; invalid ones give U+FFFD.
bool DecodeCharacterReference(std::string_view text, char32_t& codePoint, std::size_t& length);

}  // namespace xdoc2txt
