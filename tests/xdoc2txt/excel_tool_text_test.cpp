// .xls workbooks whose records make xls2csv read memory that is not the document's (a
// string that states more characters than its record holds) or end by a crash: the cells
// are read here instead, so that a document gives the same text on every run and only
// the bytes it holds.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/test_files.h"
#include "tests/xdoc2txt/biff_fixture.h"
#include "tests/xdoc2txt/ole_file_fixture.h"
#include "xdoc2txt/document_text.h"

namespace {

using namespace xdoc2txt_testing;

std::string DocumentText(const std::string& streamName, const std::string& stream) {
    testing_support::TempFolder folder;
    const std::string path = folder.file("book.xls").toStdString();
    WriteOleFile(path, {{streamName, stream}});
    xdoc2txt::TextSink sink;
    xdoc2txt::ExtractDocumentText(path, sink);
    return sink.text();
}

std::string Workbook8(const std::string& globals, const std::string& cells) {
    return Bof8(0x0005) + globals + Eof() + Bof8(0x0010) + cells + Eof();
}

// A shared string table: total and unique counts, then the strings as given.
std::string SharedStrings(std::uint32_t count, const std::string& strings) {
    return Record(0x00FC, U32(count) + U32(count) + strings);
}
std::string SharedLabel(unsigned row, unsigned column, std::uint32_t index) {
    return Record(0x00FD, Cell(row, column) + U32(index));
}
std::string Label8(unsigned row, unsigned column, unsigned chars, const std::string& bytes) {
    return Record(0x0204, Cell(row, column) + U16(chars) + B("\0") + bytes);
}

}  // namespace

TEST(ExcelText, StringsLongerThanTheirRecordsGiveOnlyTheDocumentsBytesEveryRun) {
    struct Case {
        const char* what;
        std::string streamName, stream, text;
    } cases[] = {
        {"the last shared string states 50 characters and holds 5", "Workbook",
         Workbook8(SharedStrings(2, U16(9) + B("\0Quintessa") + U16(50) + B("\0Short")),
                   SharedLabel(0, 0, 0) + SharedLabel(0, 1, 1)),
         "Quintessa Short\n"},
        {"a label states 40 characters and holds 3", "Workbook",
         Workbook8("", Label8(0, 0, 9, "Quintessa") + Label8(0, 1, 40, "cut")), "Quintessa cut\n"},
        {"an Excel 5 label states 40 characters and holds 3", "Book",
         Bof5(0x0005) + Eof() + Bof5(0x0010) + Record(0x0204, Cell(0, 0) + U16(9) + "Quintessa") +
             Record(0x0204, Cell(0, 1) + U16(40) + "cut") + Eof(),
         "Quintessa cut\n"},
        {"a formula's string result states 30 characters and holds 3", "Workbook",
         Workbook8("", Label8(0, 0, 9, "Quintessa") +
                           Record(0x0006, Cell(0, 1) + std::string(6, '\0') + U16(0xFFFF) +
                                              std::string(12, '\0')) +
                           Record(0x0207, U16(30) + B("\0Str"))),
         "Quintessa Str\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DocumentText(c.streamName, c.stream), c.text) << c.what;
        EXPECT_EQ(DocumentText(c.streamName, c.stream), c.text) << c.what << ", once more";
    }
}

// xls2csv crashes on a date far beyond any calendar; what it wrote before is only as much
// of the sheets before as its output buffer had passed on, cut within a word.
TEST(ExcelText, AWorkbookOnWhichXls2csvCrashesIsReadWhole) {
    std::string formats;
    for (int i = 0; i < 16; ++i)
        formats += Record(0x00E0, U16(0) + U16(0) + U16(1) + std::string(14, '\0'));
    formats += Record(0x00E0, U16(0) + U16(14) + U16(1) + std::string(14, '\0'));  // a date
    std::string words;
    for (unsigned row = 0; row < 600; ++row) words += Label8(row, 0, 9, "Quintessa");
    words += Label8(600, 0, 8, "Lastword");
    std::string date = Record(0x0203, U16(0) + U16(0) + U16(16) + F64(1e300));
    std::string text = DocumentText("Workbook", Bof8(0x0005) + formats + Eof() + Bof8(0x0010) +
                                                    words + Eof() + Bof8(0x0010) + date + Eof());
    EXPECT_NE(text.find("Quintessa\nLastword\n"), std::string::npos) << text.substr(0, 200);
}
