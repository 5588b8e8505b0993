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

struct Case {
    std::string rtf, text;
};

// Each case's RTF reads as its text.
void ExpectTexts(std::initializer_list<Case> cases) {
    for (const Case& c : cases) EXPECT_EQ(Text(c.rtf), c.text) << c.rtf;
}

}  // namespace

TEST(RtfText, ReadsTextWithItsCodePages) {
    ExpectTexts({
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
    });
}

TEST(RtfText, SkipsWhatIsNoText) {
    ExpectTexts({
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
    });
}

// \* makes a group an ignorable destination only where it opens the group; a word
// processor also writes it in the middle of a group, before a control word that a reader
// may not know, and then only that word is passed over.
TEST(RtfText, ReadsGroupsWithAnIgnorableMarkAfterTheirStart) {
    ExpectTexts({
        {"{\\rtf1\\ansi{\\fonttbl{\\f2\\fcharset0 Liberation Serif;}}"
         "{\\loch\\f2\\i0\\b0\\*\\cs7\\cf0 The quick brown fox jumps over the lazy dog}}",
         "The quick brown fox jumps over the lazy dog"},
        {"{\\rtf1\\ansi{\\fonttbl{\\f2\\fcharset0 Liberation Serif;}}\\pard"
         "{\\loch\\f2\\*\\cs7 First line, }{\\loch\\f2\\b\\*\\cs7\\cf0 bold}\\par"
         "{\\loch\\f2\\*\\cs8\\cf0 Second line \\'e9t\\'e9}\\par}",
         "First line, bold\nSecond line été"},
        // A word this reader does not know after the mark: the word goes, the text stays.
        {"{\\rtf1 {\\b\\*\\newerword12 kept}{\\b\\*\\newerword{\\i too}}x}", "kepttoox"},
        // Where the mark opens the group, the group stays hidden, line breaks between or not.
        {"{\\rtf1 {\\*\\unknowndest hidden}{\r\n\\*\\unknowndest hidden}x}", "x"},
    });
}

TEST(RtfText, ReadsDoubleByteCharactersWhoseSecondByteIsWrittenAsIs) {
    ExpectTexts({
        // 。 is 81 42, 区 8B E6, 表 95 5C, ソ 83 5C, 本 96 7B in Shift_JIS.
        {"{\\rtf1\\ansi\\ansicpg932 \\'81B\\'8b\\'e6}", "。区"},
        {"{\\rtf1\\ansi\\ansicpg932 \\'95\\\\\\'83\\\\x}", "表ソx"},
        {"{\\rtf1\\ansi\\ansicpg932 \\'96\\{}", "本"},
        // In a single-byte code page the next character stays a character of its own.
        {"{\\rtf1\\ansi \\'e9B\\\\}", "éB\\"},
    });
}

TEST(RtfText, KeepsNotesHeadersAndTextBoxesApartFromTheParagraph) {
    ExpectTexts({
        {"{\\rtf1 word{\\footnote note}after}", "word note after"},
        {"{\\rtf1 word{\\footnote note {\\b bold}er}x}", "word note bolder x"},
        {"{\\rtf1 {\\header Head}body{\\footerr Foot}end}", "Head\nbody\nFoot\nend"},
        // A text box: its text once, from \\shptxt; the older rendering is not read again.
        {"{\\rtf1 Anchor{\\shp{\\*\\shpinst\\shpleft0{\\sp{\\sn shapeType}{\\sv 202}}"
         "{\\shptxt Boxed text\\par}}{\\shprslt{\\*\\do\\dptxbx{\\dptxbxtext Boxed text}}"
         " Boxed text}}more}",
         "Anchor\nBoxed text\nmore"},
    });
}

TEST(RtfText, ReadsRubyFieldsAsTheirWords) {
    ExpectTexts({
        // LibreOffice: ruby as an EQ field without a result.
        {"{\\rtf1 \\u26085?{\\field{\\*\\fldinst { EQ \\\\* jc3 \\\\* hps12 "
         "\\\\o\\\\al(\\\\s\\\\up 10(\\u12392?\\u12358?),\\u26481?\\u20140?)}}"
         "{\\fldrslt {}}}\\u37117?}",
         "日東京都"},
        // With a result, the result is the text, once.
        {"{\\rtf1 {\\field{\\*\\fldinst EQ \\\\o\\\\ad(\\\\s\\\\up 9(kan),Kanji)}"
         "{\\fldrslt Kanji}}}",
         "Kanji"},
        {"{\\rtf1 a{\\field{\\*\\fldinst HYPERLINK \"x,y)\"}{\\fldrslt }}b}", "ab"},
        // A field inside an instruction keeps the rest of that instruction aside.
        {"{\\rtf1 {\\field{\\*\\fldinst IF {\\field{\\*\\fldinst MERGEFIELD n}{\\fldrslt v}}"
         " = 1 \"yes\"}{\\fldrslt no}}}",
         "no"},
    });
}

TEST(RtfText, LeavesOutTextDeletedInTrackedChanges) {
    EXPECT_EQ(Text("{\\rtf1 Call {\\deleted\\revauthdel1 gone}{ and }{\\revised kept}}"),
              "Call  and kept");
    EXPECT_EQ(Text("{\\rtf1 a \\deleted gone\\deleted0 b \\deleted x\\plain c}"), "a b c");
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
