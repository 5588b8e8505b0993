// The tables behind rtf_control_words.h.
#include "xdoc2txt/rtf_control_words.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace xdoc2txt {

// Destinations that hold no text a reader sees.
bool IsHiddenDestination(std::string_view word) {
    static constexpr std::string_view kHidden[] = {
        "colortbl", "stylesheet", "info", "pict", "themedata", "colorschememapping", "datastore",
        "latentstyles", "listtable", "listoverridetable", "revtbl", "rsidtbl", "xmlnstbl",
        "generator", "filetbl", "pntext", "pntxta", "pntxtb", "listtext", "sp", "sn", "sv", "xe",
        "tc", "atnid", "atnauthor", "atndate", "bkmkstart", "bkmkend", "objdata", "objclass",
        "template", "docvar", "userprops", "nonshppict", "mmathPr", "passwordhash", "fontemb",
        // A shape's rendering for older readers: its text came with \shptxt already.
        "shprslt"};
    return std::find(std::begin(kHidden), std::end(kHidden), word) != std::end(kHidden);
}

// Destinations whose text stands apart from the paragraph around it: a footnote within
// the sentence, headers, footers and the text of a shape on lines of their own.
FlowEnd FlowOf(std::string_view word) {
    if (word == "footnote") return FlowEnd::Blank;
    for (std::string_view line : {"header", "headerl", "headerr", "headerf", "footer", "footerl",
                                  "footerr", "footerf", "shptxt"})
        if (word == line) return FlowEnd::Line;
    return FlowEnd::None;
}

bool EndsLine(std::string_view word) {
    for (std::string_view line : {"par", "line", "sect", "page", "row", "lbr", "softline"})
        if (word == line) return true;
    return false;
}

bool SeparatesWords(std::string_view word) {
    for (std::string_view blank : {"tab", "cell", "nestcell", "emspace", "enspace", "qmspace"})
        if (word == blank) return true;
    return false;
}

char32_t SymbolCharacter(std::string_view word) {
    static constexpr std::pair<std::string_view, char32_t> kSymbols[] = {
        {"emdash", U'\u2014'},   {"endash", U'\u2013'}, {"bullet", U'\u2022'},
        {"lquote", U'\u2018'},   {"rquote", U'\u2019'}, {"ldblquote", U'\u201C'},
        {"rdblquote", U'\u201D'}};
    for (const auto& [symbol, character] : kSymbols)
        if (word == symbol) return character;
    return 0;
}

// True when byte b begins a two-byte character in the double-byte code page codePage.
bool IsLeadByte(int codePage, unsigned char b) {
    switch (codePage) {
        case 932:
        case 10001:
            return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
        case 936:
        case 949:
        case 950:
            return b >= 0x81 && b <= 0xFE;
        case 1361:
            return b >= 0x84 && b <= 0xF9;
        default:
            return false;
    }
}

// The Windows code page of an RTF font character set (\fcharsetN); 0 for the document's
// own (\ansicpg). Character set 0 is Western whatever the document's code page.
int CharsetCodePage(int charset) {
    switch (charset) {
        case 0:
            return 1252;
        case 77:
            return 10000;
        case 128:
            return 932;
        case 129:
            return 949;
        case 130:
            return 1361;
        case 134:
            return 936;
        case 136:
            return 950;
        case 161:
            return 1253;
        case 162:
            return 1254;
        case 163:
            return 1258;
        case 177:
            return 1255;
        case 178:
            return 1256;
        case 186:
            return 1257;
        case 204:
            return 1251;
        case 222:
            return 874;
        case 238:
            return 1250;
        case 254:
            return 437;
        case 255:
            return 850;
        default:
            return 0;
    }
}

std::string RubyFieldBase(std::string_view instruction) {
    std::size_t start = instruction.find_first_not_of(' ');
    if (start == std::string_view::npos) return {};
    instruction.remove_prefix(start);
    if (instruction.size() < 3 || (instruction[0] != 'E' && instruction[0] != 'e') ||
        (instruction[1] != 'Q' && instruction[1] != 'q') || instruction[2] != ' ')
        return {};
    // EQ \* jc2 \* "Font:..." \* hps10 \o\ad(\s\up 9(reading),base)
    std::size_t overstrike = instruction.find("\\o");
    std::size_t comma = instruction.rfind(',');
    if (overstrike == std::string_view::npos || comma == std::string_view::npos ||
        comma < overstrike)
        return {};
    std::size_t close = instruction.find(')', comma);
    if (close == std::string_view::npos) return {};
    return std::string(instruction.substr(comma + 1, close - comma - 1));
}

}  // namespace xdoc2txt
