// The languages whose texts come in single-byte code pages, each with the letters it
// writes beyond ASCII: what the code-page scoring weighs readings against.
#pragma once

#include <span>

namespace xdoc2txt {

struct LanguageLetters {
    const char* name;
    bool latinScript;     // writes the ASCII letters as well
    const char* letters;  // lower-case UTF-8, the most frequent first
};

std::span<const LanguageLetters> CodePageLanguages();

}  // namespace xdoc2txt
