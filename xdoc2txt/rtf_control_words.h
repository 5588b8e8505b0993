// What RTF control words mean for the text: destinations that hold none, destinations
// whose text stands apart from the paragraph, and the code pages of font character sets.
#pragma once

#include <string_view>

namespace xdoc2txt {

// What ends a group that holds a text flow of its own (a footnote, a header, a text box),
// so that its words do not run into the text around it.
enum class FlowEnd { None, Blank, Line };

// Destinations that hold no text a reader sees.
bool IsHiddenDestination(std::string_view word);

// How a group that begins with the destination word ends (None for other words).
FlowEnd FlowOf(std::string_view word);

// True when byte b begins a two-byte character in the double-byte code page codePage.
bool IsLeadByte(int codePage, unsigned char b);

// The Windows code page of an RTF font character set (\fcharsetN); 0 for the document's
// own (\ansicpg). Character set 0 is Western whatever the document's code page.
int CharsetCodePage(int charset);

}  // namespace xdoc2txt
