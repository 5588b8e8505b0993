// What is left of the Word tools' output once their layout is gone, and which reader a
// legacy office file of another extension goes to.
#include <gtest/gtest.h>

#include "tests/xdoc2txt/fixture_words.h"
#include "xdoc2txt/document_text.h"
#include "xdoc2txt/legacy_office.h"

TEST(LegacyText, TablesBecomeTheirCellsAndPicturesGo) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"|Name          |Quantity      |\n|Apples        |12            |\n",
         "Name Quantity\nApples 12\n"},
        {"|Short   |longword0 longword1 |\n|        |longword2           |",
         "Short longword0 longword1\nlongword2"},
        {"|   |   |\nafter", "\nafter"},  // an empty row
        {"a | b\n|", "a | b\n|"},         // no table line
        {"Text [pic] more[pic]", "Text   more "},
    };
    for (const auto& c : cases) EXPECT_EQ(xdoc2txt::WithoutWordToolLayout(c.in), c.out) << c.in;
}

// A .pps whose slide says "Book" is still a slide show, not a workbook.
TEST(LegacyText, AnotherExtensionIsToldByTheStreamsNotByTheWordsOfTheText) {
    xdoc2txt::TextSink sink;
    xdoc2txt::ExtractDocumentText(xdoc2txt_testing::FixturePath("book-slides.pps"), sink);
    EXPECT_EQ(sink.text(), "Quintessa Kirschblüte café Book 日本\n");
}
