// The text of a PDF document, page by page in reading order, through poppler's C++
// interface. A document that needs a password gives no text.
#pragma once

#include <string>

#include "xdoc2txt/text_sink.h"

namespace xdoc2txt {

// path: a local 8-bit path.
void PdfToText(const std::string& path, TextSink& sink);

}  // namespace xdoc2txt
