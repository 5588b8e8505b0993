// Word 6/95 files keep their 8-bit text in the code page of their fonts' character sets:
// read in the code page that the font table declares, and as Western where it declares
// none, or several.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/test_files.h"
#include "tests/xdoc2txt/ole_file_fixture.h"
#include "xdoc2txt/document_text.h"

namespace {

constexpr int kWestern = 0, kSymbol = 2, kGreek = 161, kCyrillic = 204, kEastEurope = 238;

std::string Bytes16(std::uint16_t v) {
    return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
}

std::string Bytes32(std::uint32_t v) { return Bytes16(v & 0xFFFF) + Bytes16(v >> 16); }

void Put32(std::string& s, std::size_t at, std::uint32_t v) { s.replace(at, 4, Bytes32(v)); }

// A Word 6 (format 101) or Word 95 (104) main stream: its header (identifier, format,
// where the text starts and ends, how many characters it has, where the style sheet and
// the font table are), the 8-bit text, a style sheet without styles and the font table:
// its size, then each font's entry size less one, family, weight, character set, name.
std::string WordStream(std::uint16_t format, const std::string& text,
                       const std::vector<std::pair<int, std::string>>& fonts) {
    std::string header(0x200, '\0');
    header.replace(0, 6, Bytes16(0xA5EC) + Bytes16(format) + Bytes16(format));
    const auto textEnd = static_cast<std::uint32_t>(0x200 + text.size());
    Put32(header, 0x18, 0x200);
    Put32(header, 0x1C, textEnd);
    Put32(header, 0x20, textEnd);
    Put32(header, 0x34, static_cast<std::uint32_t>(text.size()));
    std::string styles = Bytes16(14) + Bytes16(0) + Bytes16(10) + std::string(10, '\0');
    std::string entries;
    for (const auto& [charset, name] : fonts) {
        std::string entry = "\x16" + Bytes16(400) + static_cast<char>(charset) + '\0' + name + '\0';
        entries += static_cast<char>(entry.size()) + entry;
    }
    std::string fontTable = Bytes16(static_cast<std::uint16_t>(entries.size() + 2)) + entries;
    Put32(header, 0x60, textEnd);
    Put32(header, 0x64, static_cast<std::uint32_t>(styles.size()));
    Put32(header, 0xD0, static_cast<std::uint32_t>(textEnd + styles.size()));
    Put32(header, 0xD4, static_cast<std::uint32_t>(fontTable.size()));
    // At least 4096 bytes, outside the compound file's mini stream, as Word writes it:
    // antiword reads no smaller main stream.
    std::string stream = header + text + styles + fontTable;
    stream.resize(std::max<std::size_t>(4096, stream.size() + -stream.size() % 512), '\0');
    return stream;
}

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
    } cases[] = {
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
        EXPECT_EQ(DocumentText(WordStream(c.format, c.text + "\r", c.fonts)), c.out) << c.out;
}
