// The text of a legacy PowerPoint file's "PowerPoint Document" stream: the text atoms of
// slides, notes and the document's outline, in stream order, without the placeholder
// texts of the masters ("Click to edit the title text format"): the main masters, the
// title masters and the notes master that the document names, and the handout.
#pragma once

#include <string_view>

#include "xdoc2txt/text_sink.h"

namespace xdoc2txt {

// A stream that breaks off gives the text of the records before the break.
void PowerPointRecordsToText(std::string_view stream, TextSink& sink);

}  // namespace xdoc2txt
