// The converter's whole job for one document: choose its reader and write its text.
#pragma once

#include <string>

#include "xdoc2txt/text_sink.h"

namespace xdoc2txt {

// path: a local 8-bit path to a readable file. Writes whatever text could be read; a
// document of a format without a reader, or one too damaged to read, gives none.
void ExtractDocumentText(const std::string& path, TextSink& sink);

}  // namespace xdoc2txt
