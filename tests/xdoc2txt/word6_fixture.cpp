#include "tests/xdoc2txt/word6_fixture.h"

#include <algorithm>

namespace xdoc2txt_testing {

namespace {

std::string Bytes16(std::uint16_t v) {
    return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
}

std::string Bytes32(std::uint32_t v) { return Bytes16(v & 0xFFFF) + Bytes16(v >> 16); }

void Put32(std::string& s, std::size_t at, std::uint32_t v) { s.replace(at, 4, Bytes32(v)); }

}  // namespace

// The header: identifier, format, where the text starts and ends, how many characters it
// has, where the style sheet and the font table are. The font table: its size, then each
// font's entry size less one, family, weight, character set and name.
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

}  // namespace xdoc2txt_testing
