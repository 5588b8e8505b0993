// Word 6/95 main streams built by the tests: the header as those versions write it, the
// 8-bit text, an empty style sheet and a font table, as much as antiword, catdoc and the
// converter read.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace xdoc2txt_testing {

// Font character sets.
inline constexpr int kWestern = 0, kSymbol = 2, kGreek = 161, kCyrillic = 204, kEastEurope = 238;

// The format numbers that Word 6.0 and Word 95 write.
inline constexpr std::uint16_t kWord6 = 101, kWord95 = 104;

// Language stamps of the program that wrote the file.
inline constexpr std::uint16_t kEnglishUs = 0x0409, kCzech = 0x0405, kRussian = 0x0419;

// A Word 6 (format 101) or Word 95 (104) main stream holding text (8-bit, as the file
// holds it) and the fonts (character set, name) in its font table, written by a program
// of language lid.
std::string WordStream(std::uint16_t format, const std::string& text,
                       const std::vector<std::pair<int, std::string>>& fonts,
                       std::uint16_t lid = kEnglishUs);

}  // namespace xdoc2txt_testing
