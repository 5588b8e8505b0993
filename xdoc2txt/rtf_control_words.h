// What RTF control words mean for the text: destinations that hold none, destinations
// whose text stands apart from the paragraph, words that break lines, separate words or
// stand for a character, the code pages of font character sets, and the words of a ruby
// field.
#pragma once

#include <string>
#include <string_view>

namespace xdoc2txt {

// What ends a group that holds a text flow of its own (a footnote, a header, a text box),
// so that its words do not run into the text around it.
enum class FlowEnd { None, Blank, Line };

// Destinations that hold no text a reader sees.
bool IsHiddenDestination(std::string_view word);

// How a group that begins with the destination word ends (None for other words).
FlowEnd FlowOf(std::string_view word);

// Words in the text that end its line (\par, \row, ...) or separate two words of it
// (\tab, \cell, ...).
bool EndsLine(std::string_view word);
bool SeparatesWords(std::string_view word);

// The character a symbol word stands for (\emdash, \lquote, ...); 0 for other words.
char32_t SymbolCharacter(std::string_view word);

// True when byte b begins a two-byte character in the double-byte code page codePage.
bool IsLeadByte(int codePage, unsigned char b);

// The Windows code page of an RTF font character set (\fcharsetN); 0 for the document's
// own (\ansicpg). Character set 0 is Western whatever the document's code page.
int CharsetCodePage(int charset);

// The words of a ruby field (EQ \o(\s\up 9(reading),words)) without their reading; ""
// for any other field instruction.
std::string RubyFieldBase(std::string_view instruction);

}  // namespace xdoc2txt
