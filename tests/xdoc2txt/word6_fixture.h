// Word 6/95 main streams built by the tests: the header, the 8-bit text, an empty style
// sheet and a font table, as much as antiword, catdoc and the converter read.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace xdoc2txt_testing {

// Font character sets.
inline constexpr int kWestern = 0, kSymbol = 2, kGreek = 161, kCyrillic = 204, kEastEurope = 238;

// A Word 6 (format 101) or Word 95 (104) main stream holding text (8-bit, as the file
// holds it) and the fonts (character set, name) in its font table.
std::string WordStream(std::uint16_t format, const std::string& text,
                       const std::vector<std::pair<int, std::string>>& fonts);

}  // namespace xdoc2txt_testing
