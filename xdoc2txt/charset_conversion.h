// Turning text of any charset into UTF-8: conversion of a named charset through iconv,
// and detection of an unknown one (byte-order marks, UTF-16 and UTF-32 without a mark,
// UTF-8, ISO-2022 escapes, uchardet's guess for the multi-byte charsets, and for single-byte
// text the code page under which its letters read most plausibly).
#pragma once

#include <iconv.h>

#include <string>
#include <string_view>

#include "xdoc2txt/released_ptr.h"

namespace xdoc2txt {

// One iconv conversion to UTF-8, opened once and used for many pieces of text.
class CharsetConverter {
public:
    // charset: any name that documents use ("Shift_JIS", "windows-1251", "latin1", ...).
    explicit CharsetConverter(std::string_view charset);

    bool valid() const { return cd_ != nullptr || passThrough_; }
    // Appends the UTF-8 form of bytes to out. Bytes that are not valid in the charset
    // are skipped; a character cut off at the end is dropped. Returns the number of
    // bytes skipped.
    std::size_t Convert(std::string_view bytes, std::string& out);

private:
    ReleasedPtr<void, iconv_close> cd_;  // none when the charset is unknown to iconv
    bool passThrough_ = false;  // UTF-8 in, UTF-8 out
    std::size_t unit_ = 1;      // bytes skipped past an invalid sequence
};

// The iconv name for a charset name found in a document, with the usual aliases widened
// to the code pages that writers actually use (Shift_JIS as CP932, Latin-1 as CP1252).
std::string CanonicalCharset(std::string_view name);

// The charset of bytes of unknown encoding, as a name CharsetConverter accepts.
std::string DetectCharset(std::string_view bytes);
// The same, but "" where the bytes do not tell (too few of them, say), instead of the
// Windows-1252 that DetectCharset falls back on.
std::string GuessCharset(std::string_view bytes);

// bytes in charset as UTF-8; an empty or unknown charset is detected instead.
std::string DecodeText(std::string_view bytes, std::string_view charset = {});

// The charset of a Windows code page number (932, 1252, ...); "" for an unknown one.
std::string CodePageCharset(int codePage);

// True when bytes begin a UTF-16 or UTF-32 text (by its byte-order mark or its zero bytes).
bool LooksLikeWideText(std::string_view bytes);

// bytes from where the text begins, past the zero bytes with which some tools pad the start
// of a file; bytes unchanged when they hold nothing else.
std::string_view WithoutZeroPadding(std::string_view bytes);

}  // namespace xdoc2txt
