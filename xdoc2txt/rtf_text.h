// The text of an RTF document: body, headers, footers, footnotes and field results in
// the order the file holds them, with its code pages honoured (\ansicpg, the character
// set of each font, \'hh bytes, \uN with \ucN); font tables, styles, pictures, field
// instructions and other hidden destinations are skipped.
#pragma once

#include <string_view>

#include "xdoc2txt/text_sink.h"

namespace xdoc2txt {

void RtfToText(std::string_view rtf, TextSink& sink);

}  // namespace xdoc2txt
