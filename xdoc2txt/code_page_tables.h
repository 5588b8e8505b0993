// The upper halves (bytes 0x80-0xFF) of the single-byte code pages that a text without a
// declared charset may be in, as glibc's iconv reads them: built in, so that weighing a
// text against every one of them opens no converter.
#pragma once

#include <span>

namespace xdoc2txt {

struct CodePageTable {
    const char* name;     // for iconv
    char16_t high[128];   // the character of each byte 0x80-0xFF; 0 where there is none
};

// On a tie between readings the earlier code page wins: Western first.
std::span<const CodePageTable> SingleByteCodePages();

}  // namespace xdoc2txt
