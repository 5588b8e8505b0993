// Excel workbook streams read here, for the files that xls2csv gives nothing for: every
// BIFF version's cell records, the shared strings with their continuations, sheet names
// and code pages; streams that break off end the text there.
#include "xdoc2txt/biff_records.h"

#include <gtest/gtest.h>

#include "tests/xdoc2txt/biff_fixture.h"
#include "tests/xdoc2txt/fixture_words.h"
#include "xdoc2txt/excel_workbook.h"

namespace {

using namespace xdoc2txt_testing;

const std::string kEof = Eof();

std::string Read(const std::string& stream) {
    xdoc2txt::TextSink sink;
    xdoc2txt::BiffRecordsToText(stream, sink);
    return sink.text();
}

// A BIFF5 workbook: globals (code page, one sheet named in it), then the sheet.
std::string Biff5Workbook(const std::string& codePage, const std::string& name,
                          const std::string& cells) {
    std::string globalsStart = Bof5(0x0005) + codePage;
    std::size_t sheetAt = globalsStart.size() + 4 + 7 + name.size() + kEof.size();
    std::string sheetEntry =
        Record(0x0085, U32(static_cast<std::uint32_t>(sheetAt)) + U16(0) +
                           std::string(1, static_cast<char>(name.size())) + name);
    return globalsStart + sheetEntry + kEof + Bof5(0x0010) + cells + kEof;
}

}  // namespace

TEST(BiffRecords, ReadsTheCellsOfEveryVersion) {
    struct Case {
        const char* what;
        std::string stream, text;
    } cases[] = {
        {"Excel 2: LABEL, INTEGER and NUMBER of their own layout",
         Record(0x0009, U16(2) + U16(0x10)) +
             Record(0x0004, U16(0) + U16(0) + std::string(3, '\0') + "\x09Quintessa") +
             Record(0x0002, U16(0) + U16(1) + std::string(3, '\0') + U16(7)) +
             Record(0x0003, U16(1) + U16(0) + std::string(3, '\0') + F64(2.5)) + kEof,
         "Quintessa 7\n2.5\n"},
        {"Excel 5: the sheet's name and strings in the workbook's code page, MULRK, formulas",
         Biff5Workbook(
             Record(0x0042, U16(1251)), "\xCB\xE8\xF1\xF2",  // "Лист" in windows-1251
             Record(0x0204, Cell(0, 0) + U16(6) + "\xCF\xF0\xE8\xE2\xE5\xF2") +  // "Привет"
                 Record(0x00BD, U16(1) + U16(0) + U16(15) + U32(150 << 2 | 3) + U16(15) +
                                    U32(2 << 2 | 2) + U16(1)) +
                 Record(0x0006, Cell(2, 0) + F64(3.25) + std::string(6, '\0')) +
                 Record(0x0006,
                        Cell(2, 1) + std::string(6, '\0') + U16(0xFFFF) + std::string(6, '\0')) +
                 Record(0x0207, U16(10) + "Formelwort")),
         "Лист\nПривет\n1.5 2\n3.25 Formelwort\n"},
        {"Excel 97: shared strings across a continuation that turns to UTF-16, rich text runs",
         Bof8(0x0005) +
             Record(0x00FC, U32(3) + U32(3) + U16(9) + B("\0Quintessa") + U16(11) + B("\0Kirsch")) +
             Record(0x003C, B("\x01"
                              "b\0l\0\xFC\0t\0"
                              "e\0") /* blüte */
                                + U16(4) + "\x08" + U16(1) + "Rich" + U32(0)) +
             kEof + Bof8(0x0010) + Record(0x00FD, Cell(0, 0) + U32(0)) +
             Record(0x00FD, Cell(0, 1) + U32(1)) + Record(0x00FD, Cell(1, 0) + U32(2)) +
             Record(0x0204, Cell(1, 1) + U16(2) + "\x01" + "\xE5\x65\x2C\x67") +  // 日本
             Record(0x027E, Cell(2, 0) + U32(0x405EC000)) + kEof,  // 123 as a double's top
         "Quintessa Kirschblüte\nRich 日本\n123\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(Read(c.stream), c.text) << c.what;
}

TEST(BiffRecords, StreamsThatBreakOffOrLieKeepTheTextBefore) {
    std::string good = Bof8(0x0010) + Record(0x0204, Cell(0, 0) + U16(9) + B("\0Quintessa"));
    for (const std::string& rest :
         {std::string(), Record(0x00FD, Cell(0, 1) + U32(99)),      // no such shared string
          Record(0x0204, Cell(1, 0) + U16(60000) + "\x01" + "ab"),  // more characters than data
          U16(0x0204) + U16(500) + "cut"}) {
        std::string text = Read(good + rest);
        EXPECT_EQ(text.substr(0, 9), "Quintessa");
    }
    EXPECT_FALSE(xdoc2txt::StartsWithBiffHeader("plain text"));
    EXPECT_FALSE(xdoc2txt::StartsWithBiffHeader(U16(0x0809) + U16(500) + "xxxx"));
    EXPECT_TRUE(xdoc2txt::StartsWithBiffHeader(Bof5(0x0010)));
}

// A cell's string that states more than its record holds is read as far as the record
// goes, and said to be cut; bytes after the strings that a shared string table counts are
// no string of it.
TEST(BiffRecords, TellsWhetherEveryCellsStringIsWhole) {
    const std::string sheet = Bof8(0x0010);
    struct Case {
        const char* what;
        std::string stream;
        bool whole;
    } cases[] = {
        {"shared strings as counted",
         Record(0x00FC, U32(2) + U32(2) + U16(1) + B("\0A") + U16(2) + B("\0Bc")), true},
        {"a stray byte after the counted shared strings",
         Record(0x00FC, U32(1) + U32(1) + U16(1) + B("\0A") + "\x05"), true},
        {"the last counted shared string cut",
         Record(0x00FC, U32(2) + U32(2) + U16(1) + B("\0A") + U16(9) + B("\0Bc")), false},
        {"a shared string's formatting runs cut",
         Record(0x00FC, U32(1) + U32(1) + U16(1) + B("\x08\x02\0A")), false},
        {"a label cut", sheet + Record(0x0204, Cell(0, 0) + U16(9) + B("\0abc")), false},
        {"an Excel 5 label cut", Bof5(0x0010) + Record(0x0204, Cell(0, 0) + U16(9) + "abc"), false},
        {"a formula's string cut",
         sheet +
             Record(0x0006,
                    Cell(0, 0) + std::string(6, '\0') + U16(0xFFFF) + std::string(12, '\0')) +
             Record(0x0207, U16(9) + B("\0abc")),
         false},
    };
    for (const auto& c : cases) {
        xdoc2txt::TextSink sink;
        EXPECT_EQ(xdoc2txt::BiffRecordsToText(c.stream, sink), c.whole) << c.what;
    }
}

TEST(BiffRecords, ReadsTheWorkbookOfAnExcel97File) {
    // The same stream that xls2csv reads, read here: LibreOffice's shared strings.
    xdoc2txt::TextSink sink;
    ASSERT_EQ(xdoc2txt::ExcelWorkbookToText(xdoc2txt_testing::FixturePath("sheet.xls"), sink),
              xdoc2txt::ExcelWorkbook::Read);
    for (const char* word :
         {"Quintessa", "Kirschblüte café", "日本語の文書", "42.5", "Secondsheetword", "東京都"})
        EXPECT_NE(sink.text().find(word), std::string::npos) << word << "\n" << sink.text();
}
