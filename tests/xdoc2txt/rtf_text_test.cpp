// RTF to text: code pages, Unicode escapes, hidden destinations and damaged input.
#include "xdoc2txt/rtf_text.h"

#include <gtest/gtest.h>

namespace {

std::string Text(const std::string& rtf) {
    xdoc2txt::TextSink sink;
    xdoc2txt::RtfToText(rtf, sink);
    // Line ends and blanks at the very end are of no interest here.
    std::string text = sink.text();
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

}  // namespace

TEST(RtfText, ReadsTextWithItsCodePages) {
    struct Case {
        std::string rtf, text;
    } cases[] = {
        {"{\\rtf1\\ansi plain\\par next}", "plain\nnext"},
        {"{\\rtf1\\ansi caf\\'e9 \\'93q\\'94}", "café “q”"},
        {"{\\rtf1\\ansi\\ansicpg932 \\'93\\'fa\\'96\\'7b}", "日本"},
        {"{\\rtf1\\ansi\\ansicpg1251 \\'ef\\'f0\\'e8}", "при"},
        // The font's character set decides, not the document's code page.
        {"{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 A;}{\\f1\\fcharset128 B;}}\\f1 \\'93\\'fa\\f0 "
         "\\'e9}",
         "日é"},
        {"{\\rtf1\\ansi\\ansicpg932{\\fonttbl{\\f1\\fcharset0 Times;}}\\f1 \\'fc}", "ü"},
        {"{\\rtf1\\ansi\\deff1{\\fonttbl{\\f1\\fcharset204 C;}}\\'ef}", "п"},
        {"{\\rtf1 \\u26085?\\u26412?}", "日本"},
        {"{\\rtf1 \\uc2\\u26085\\'93\\'fa x}", "日 x"},
        {"{\\rtf1 \\uc0\\u26085 x}", "日x"},
        {"{\\rtf1 \\u-10179?\\u-8704?}", "😀"},  // a surrogate pair as two negative numbers
        {"{\\rtf1 a\\tab b\\cell c\\row d\\line e}", "a b c\nd\ne"},
        {"{\\rtf1 \\{braces\\} \\\\ \\emdash\\~\\lquote x\\rquote}", "{braces} \\ — ‘x’"},
    };
    for (const auto& c : cases) EXPECT_EQ(Text(c.rtf), c.text) << c.rtf;
}

TEST(RtfText, SkipsWhatIsNoText) {
    struct Case {
        std::string rtf, text;
    } cases[] = {
        {"{\\rtf1{\\fonttbl{\\f0 Times New Roman;}}{\\colortbl;\\red0;}{\\stylesheet{\\s1 "
         "Heading;}}x}",
         "x"},
        {"{\\rtf1{\\info{\\title T}{\\author A}}x}", "x"},
        {"{\\rtf1{\\pict\\pngblip 89504e47}x}", "x"},
        {"{\\rtf1{\\*\\unknowndest hidden}x}", "x"},
        {"{\\rtf1{\\field{\\*\\fldinst HYPERLINK x}{\\fldrslt shown}}}", "shown"},
        {"{\\rtf1 a{\\*\\footnote note}}", "a note"},
        {"{\\rtf1 \\bin5 }{}x y}", "y"},  // binary data is skipped whole, braces and all
        {"{\\rtf1 {\\*\\bkmkstart b}mark{\\*\\bkmkend b}}", "mark"},
    };
    for (const auto& c : cases) EXPECT_EQ(Text(c.rtf), c.text) << c.rtf;
}

TEST(RtfText, SurvivesDamagedInput) {
    std::string deep(100000, '{');
    EXPECT_EQ(Text("{\\rtf1 " + deep + "x"), "x");
    EXPECT_EQ(Text("{\\rtf1 a}}}}b"), "ab");
    EXPECT_EQ(Text("{\\rtf1 \\'"), "");
    EXPECT_EQ(Text("{\\rtf1 \\'4"), "");
    EXPECT_EQ(Text("{\\rtf1 \\bin999999 x"), "");
    EXPECT_EQ(Text("{\\rtf1 \\u99999999999999 ?x"), "x");
    EXPECT_EQ(Text("{\\rtf1 \\" + std::string(100, 'a') + " x"), "x");
}
