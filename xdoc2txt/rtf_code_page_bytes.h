// The 8-bit characters of an RTF document (\'hh escapes and bytes written as they are),
// gathered into runs of one code page so that a double-byte character (Shift_JIS and
// the like) is converted whole, however its two bytes were written.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "xdoc2txt/charset_conversion.h"
#include "xdoc2txt/text_sink.h"

namespace xdoc2txt {

class CodePageBytes {
public:
    // Adds byte b of the Windows code page codePage; a run of another code page is
    // written to out first. The second byte of a double-byte character joins the first
    // whatever codePage says.
    void Add(char b, int codePage, TextSink& out);
    // True when the run ends with the first byte of a double-byte character.
    bool AwaitingTrail() const { return awaitingTrail_; }
    // Writes the run to out as UTF-8 and starts a new one.
    void Flush(TextSink& out);

private:
    std::string bytes_;
    int codePage_ = 0;
    bool awaitingTrail_ = false;
    // One converter per code page, opened when the first run of it ends.
    std::map<int, std::unique_ptr<CharsetConverter>> converters_;
};

}  // namespace xdoc2txt
