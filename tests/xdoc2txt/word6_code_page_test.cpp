// The code page that a Word 6/95 main stream's fonts declare, and damaged streams never
// read past their end.
#include "xdoc2txt/word6_code_page.h"

#include <gtest/gtest.h>

#include "tests/xdoc2txt/word6_fixture.h"

using namespace xdoc2txt_testing;
using xdoc2txt::Word6CodePage;

TEST(Word6CodePage, IsTheOneOtherSingleByteCodePageThatTheFontsDeclare) {
    struct Case {
        std::uint16_t format;
        std::vector<std::pair<int, std::string>> fonts;
        std::string text;
        int codePage;
    } cases[] = {
        {101, {{kCyrillic, "Times New Roman Cyr"}, {kSymbol, "Symbol"}}, "\xCA\xEE", 1251},
        {104, {{kWestern, "Arial"}, {kEastEurope, "Arial CE"}}, "\x9A", 1250},
        {101, {{kGreek, "Arial Greek"}, {kGreek, "Courier Greek"}}, "\xE1", 1253},
        {101, {{222, "Tahoma Thai"}}, "\xA1", 874},
        {101, {{kWestern, "Arial"}, {kSymbol, "Symbol"}}, "caf\xE9", 0},
        {101, {{kCyrillic, "Arial Cyr"}, {kGreek, "Arial Greek"}}, "\xE1", 0},  // which is which
        {101, {{128, "MS Mincho"}}, "\x93\xFA", 0},  // double-byte: the tools' own reading
        {101, {{kCyrillic, "Arial Cyr"}}, "ASCII only", 0},
        {105, {{kCyrillic, "Arial Cyr"}}, "\xCA", 1251},
        {106, {{kCyrillic, "Arial Cyr"}}, "\xCA", 0},  // no longer Word 6/95
        {100, {{kCyrillic, "Arial Cyr"}}, "\xCA", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Word6CodePage(WordStream(c.format, c.text, c.fonts)), c.codePage)
            << c.format << " " << c.text;
}

TEST(Word6CodePage, ADamagedStreamIsNeverReadPastItsEnd) {
    std::string whole = WordStream(101, "\xCA\xEE", {{kCyrillic, "Times New Roman Cyr"}});
    whole.resize(whole.find("Cyr") + 4);
    for (std::size_t cut = 0; cut < whole.size(); ++cut) Word6CodePage(whole.substr(0, cut));
    std::string farTable = whole;
    farTable.replace(0xD0, 4, "\xFF\xFF\xFF\x7F");  // the font table beyond the stream
    EXPECT_EQ(Word6CodePage(farTable), 0);
    std::string farText = whole;
    farText.replace(0x18, 8, "\xFF\xFF\xFF\x7F\x00\x00\x00\x00",
                    8);  // the text ends before it starts
    EXPECT_EQ(Word6CodePage(farText), 0);
}
