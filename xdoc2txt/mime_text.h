// The text of MIME files through GMime. A mail (.eml) gives its decoded headers Subject,
// From, To, Cc and Date, its text parts (HTML only where no plain alternative exists),
// forwarded messages the same way, and the file names of its attachments. A web archive
// (.mht) gives the text of its HTML and plain-text parts.
#pragma once

#include <string_view>

#include "xdoc2txt/text_sink.h"

namespace xdoc2txt {

enum class MimeFileKind { Mail, WebArchive };

void MimeToText(std::string_view bytes, MimeFileKind kind, TextSink& sink);

}  // namespace xdoc2txt
