// Word 6/95 files keep their 8-bit text in the code page of their fonts' character sets:
// read in the code page that the font table declares, and as Western where it declares
// none, or several.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/test_files.h"
#include "tests/xdoc2txt/ole_file_fixture.h"
#include "tests/xdoc2txt/word6_fixture.h"
#include "xdoc2txt/document_text.h"

namespace {

using namespace xdoc2txt_testing;

std::string DocumentText(const std::string& stream) {
    testing_support::TempFolder folder;
    const std::string path = folder.file("letter.doc").toStdString();
    xdoc2txt_testing::WriteOleFile(path, {{"WordDocument", stream}});
    xdoc2txt::TextSink sink;
    xdoc2txt::ExtractDocumentText(path, sink);
    return sink.text();
}

}  // namespace

TEST(Word6Text, TextIsReadInTheCodePageThatItsFontsDeclare) {
    struct Case {
        std::uint16_t format;
        std::vector<std::pair<int, std::string>> fonts;
        std::string text;  // as the file holds it
        std::string out;
        std::uint16_t lid = kEnglishUs;
    } cases[] = {
        {kWord95,
         {{kCyrillic, "Times New Roman Cyr"}, {kSymbol, "Symbol"}},
         "\xD7\xE5\xF2\xFB\xF0\xE5 \xE1\xE0\xEB\xEB\xE0 \xE8 \xF1\xE5\xEC\xFC \xEB\xE5\xF2",
         "Четыре балла и семь лет\n",
         kRussian},
        {kWord6,
         {{kEastEurope, "Arial CE"}},
         "Dopis p\xF8"
         "ed sch\xF9z\xED",
         "Dopis před schůzí\n",
         kCzech},
        {101,
         {{kCyrillic, "Times New Roman Cyr"}, {kSymbol, "Symbol"}, {kCyrillic, "Arial Cyr"}},
         "\xCA\xEE\xEC\xEF\xE0\xED\xE8\xFF \xAB\xA8\xE6\xE8\xEA\xBB "
         "\x80\xF3\xF0\x90\xE5\xE2\xE0\xEA \x81 \x8F Quintessa",
         "Компания «Ёжик» Ђурђевак Ѓ Џ Quintessa\n"},
        {104,
         {{kEastEurope, "Times New Roman CE"}},
         "P\xF8\xEDli\x9A \x9Elu\x9Dou\xE8k\xFD k\xF9\xF2",
         "Příliš žluťoučký kůň\n"},
        {101,
         {{kGreek, "Arial Greek"}},
         "\xA2 \xCA\xE1\xEB\xE7\xEC\xDD\xF1\xE1 \xEA\xFC\xF3\xEC\xE5",
         "Ά Καλημέρα κόσμε\n"},
        // Western fonts, several code pages or no font table: read as Western by antiword,
        // as ever (it opens with an empty line).
        {101,
         {{kWestern, "Times New Roman"}, {kSymbol, "Symbol"}},
         "Kirschbl\xFCte caf\xE9 \x85 \x80",
         "\nKirschblüte café … €\n"},
        {101,
         {{kCyrillic, "Times New Roman Cyr"}, {kEastEurope, "Times New Roman CE"}},
         "Kirschbl\xFCte caf\xE9",
         "\nKirschblüte café\n"},
        {104, {}, "Kirschbl\xFCte caf\xE9", "\nKirschblüte café\n"},
        // A declared code page changes nothing for text in ASCII.
        {101, {{kCyrillic, "Times New Roman Cyr"}}, "Plain words", "\nPlain words\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DocumentText(WordStream(c.format, c.text + "\r", c.fonts, c.lid)), c.out)
            << c.out;
}
