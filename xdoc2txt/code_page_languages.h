// The languages whose texts come in single-byte code pages, each with the letters it
// writes beyond ASCII, and the code pages themselves: what the code-page scoring weighs.
#pragma once

#include <span>

namespace xdoc2txt {

struct LanguageLetters {
    const char* name;
    bool latinScript;     // writes the ASCII letters as well
    const char* letters;  // lower-case UTF-8, the most frequent first
};

std::span<const LanguageLetters> CodePageLanguages();

// The single-byte code pages a text without a declared charset may be in, as iconv names;
// on a tie the earlier one wins.
std::span<const char* const> SingleByteCodePages();

}  // namespace xdoc2txt
