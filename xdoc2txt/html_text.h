// The text of an HTML page: its title and body without markup, scripts and styles, with
// character references decoded and the page's charset honoured. Blocks (paragraphs,
// headings, list items, table rows) end lines; table cells are separated by a blank.
#pragma once

#include <string>
#include <string_view>

#include "xdoc2txt/text_sink.h"

namespace xdoc2txt {

// charset: the charset declared outside the page (a mail part's header), or empty. A
// byte-order mark wins over it; without either, the page's own meta declaration holds,
// and without that the charset is detected.
void HtmlToText(std::string_view bytes, std::string_view charset, TextSink& sink);

// The charset that a meta element near the start of the page declares, or "".
std::string DeclaredHtmlCharset(std::string_view bytes);

// The markup of a page already decoded to UTF-8, written as text.
void StripHtml(std::string_view utf8, TextSink& sink);

}  // namespace xdoc2txt
