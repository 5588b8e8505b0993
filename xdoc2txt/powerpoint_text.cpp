// Reading a .ppt's PowerPoint Document stream and the records in it.
#include "xdoc2txt/powerpoint_text.h"

#include "xdoc2txt/ole_stream.h"
#include "xdoc2txt/powerpoint_records.h"

namespace xdoc2txt {

bool PowerPointToText(const std::string& path, TextSink& sink) {
    auto bytes = ReadOleStream(path, {"PowerPoint Document"});
    if (!bytes) return false;
    PowerPointRecordsToText(*bytes, sink);
    return true;
}

}  // namespace xdoc2txt
