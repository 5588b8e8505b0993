// The text of an XML part by a few rules about its elements, shared by the office
// formats: which elements hold text, which end a line or stand for a blank, and which
// are skipped whole. Elements are matched by their local name.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "xdoc2txt/text_sink.h"

class QIODevice;

namespace xdoc2txt {

struct XmlTextRules {
    // Character data counts only inside one of these (w:t, a:t, text:p, ...).
    std::vector<std::string_view> textElements;
    // A line ends where one of these ends (paragraphs).
    std::vector<std::string_view> lineElements;
    // A line break stands where one of these stands.
    std::vector<std::string_view> breakElements;
    // A blank stands where one of these begins and ends (tabs, table cells).
    std::vector<std::string_view> spaceElements;
    // Nothing inside these counts (deleted text, a drawing's second rendering, ...).
    std::vector<std::string_view> skippedElements;
    // When not empty, text counts only inside one of these (headers and footers of styles).
    std::vector<std::string_view> requiredAncestors;
    // Inside these, line and break elements only separate words: the paragraphs of a
    // table cell stay on their row's line, a note's on the line of its sentence.
    std::vector<std::string_view> inlineElements;
    // Elements that stand for a character of their own (a non-breaking hyphen).
    std::vector<std::pair<std::string_view, std::string_view>> characterElements;
};

// Writes the text of xml by rules. XML that breaks off or is malformed ends the text
// where the fault is; what came before it is kept.
void XmlToText(std::string_view xml, const XmlTextRules& rules, TextSink& sink);
// The same for XML read from a stream as it goes: a part of any size.
void XmlToText(QIODevice* xml, const XmlTextRules& rules, TextSink& sink);

// As XmlToText, but only the lines that are not in seen yet, which are added to it: the
// headers and footers that several page styles of a document repeat are read once.
void XmlToNewLines(std::string_view xml, const XmlTextRules& rules, std::set<std::string>& seen,
                   TextSink& sink);

}  // namespace xdoc2txt
