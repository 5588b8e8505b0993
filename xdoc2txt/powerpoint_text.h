// The text of a legacy PowerPoint file (.ppt) read from its "PowerPoint Document" stream
// (see powerpoint_records.h). catppt reads only the outline, so text in text boxes and
// the text of every .ppt that LibreOffice writes would be lost without this.
#pragma once

#include <string>

#include "xdoc2txt/text_sink.h"

namespace xdoc2txt {

// Opens the OLE compound file at path (a local 8-bit path) with libgsf. Returns false
// when it has no readable PowerPoint Document stream.
bool PowerPointToText(const std::string& path, TextSink& sink);

}  // namespace xdoc2txt
