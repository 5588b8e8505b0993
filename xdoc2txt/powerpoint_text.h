// The text of a legacy PowerPoint file (.ppt) read from its "PowerPoint Document" stream:
// the text atoms of slides, notes and the document's outline, in stream order, without
// the placeholder texts of the masters ("Click to edit the title text format").
// catppt reads only the outline, so text in text boxes and the text of every .ppt that
// LibreOffice writes would be lost without this.
#pragma once

#include <string>
#include <string_view>

#include "xdoc2txt/text_sink.h"

namespace xdoc2txt {

// Opens the OLE compound file at path (a local 8-bit path) with libgsf. Returns false
// when it has no readable PowerPoint Document stream.
bool PowerPointToText(const std::string& path, TextSink& sink);

// The text of a PowerPoint Document stream's records; a stream that breaks off gives the
// text of the records before the break.
void PowerPointRecordsToText(std::string_view stream, TextSink& sink);

}  // namespace xdoc2txt
