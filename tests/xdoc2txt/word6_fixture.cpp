#include "tests/xdoc2txt/word6_fixture.h"

#include <algorithm>

namespace xdoc2txt_testing {

namespace {

std::string Bytes16(std::uint16_t v) {
    return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
}

std::string Bytes32(std::uint32_t v) { return Bytes16(v & 0xFFFF) + Bytes16(v >> 16); }

void Put16(std::string& s, std::size_t at, std::uint16_t v) { s.replace(at, 2, Bytes16(v)); }
void Put32(std::string& s, std::size_t at, std::uint32_t v) { s.replace(at, 4, Bytes32(v)); }

}  // namespace

// The header as Word 6/95 write a full save: identifier 0xA5DC, format, the writing
// program's build and language, no glossary, flags clear (not fast-saved, no pictures, not
// encrypted, 8-bit text), the oldest format that reads the file (Word 6's), no key,
// written on Windows in its ANSI character set; then where the text starts and ends, where
// the written data ends, how many characters the text has, where the style sheet (as saved
// and as it is) and the font table are. The header takes the stream's first 768 bytes.
// The font table: its size, then each font's entry size less one, family, weight,
// character set and name.
std::string WordStream(std::uint16_t format, const std::string& text,
                       const std::vector<std::pair<int, std::string>>& fonts, std::uint16_t lid) {
    constexpr std::uint32_t kTextStart = 0x300;
    std::string header(kTextStart, '\0');
    Put16(header, 0x00, 0xA5DC);
    Put16(header, 0x02, format);
    Put16(header, 0x04, format == kWord6 ? 0x6027 : 0x7049);
    Put16(header, 0x06, lid);
    Put16(header, 0x08, 0);       // pnNext
    Put16(header, 0x0A, 0);       // fDot, fGlsy, fComplex, fHasPic, cQuickSaves, fExtChar...
    Put16(header, 0x0C, kWord6);  // nFibBack
    Put32(header, 0x0E, 0);       // lKey
    header[0x12] = '\0';          // envr: Windows
    Put16(header, 0x14, 0);       // chse: Windows ANSI
    Put16(header, 0x16, 0);       // chseTables
    const auto textEnd = static_cast<std::uint32_t>(kTextStart + text.size());
    Put32(header, 0x18, kTextStart);
    Put32(header, 0x1C, textEnd);
    Put32(header, 0x34, static_cast<std::uint32_t>(text.size()));
    std::string styles = Bytes16(14) + Bytes16(0) + Bytes16(10) + std::string(10, '\0');
    std::string entries;
    for (const auto& [charset, name] : fonts) {
        std::string entry = "\x16" + Bytes16(400) + static_cast<char>(charset) + '\0' + name + '\0';
        entries += static_cast<char>(entry.size()) + entry;
    }
    std::string fontTable = Bytes16(static_cast<std::uint16_t>(entries.size() + 2)) + entries;
    for (std::size_t at : {0x58, 0x60}) {  // the style sheet as saved and as it is
        Put32(header, at, textEnd);
        Put32(header, at + 4, static_cast<std::uint32_t>(styles.size()));
    }
    const auto fontTableAt = static_cast<std::uint32_t>(textEnd + styles.size());
    Put32(header, 0xD0, fontTableAt);
    Put32(header, 0xD4, static_cast<std::uint32_t>(fontTable.size()));
    Put32(header, 0x20, static_cast<std::uint32_t>(fontTableAt + fontTable.size()));  // cbMac
    // At least 4096 bytes, outside the compound file's mini stream, as Word writes it:
    // antiword reads no smaller main stream.
    std::string stream = header + text + styles + fontTable;
    stream.resize(std::max<std::size_t>(4096, stream.size() + -stream.size() % 512), '\0');
    return stream;
}

}  // namespace xdoc2txt_testing
