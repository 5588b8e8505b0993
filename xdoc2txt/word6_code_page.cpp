// The Word 6/95 file header and font table, as far as the code page needs them.
#include "xdoc2txt/word6_code_page.h"

#include <algorithm>
#include <cstdint>

#include "xdoc2txt/little_endian.h"
#include "xdoc2txt/rtf_control_words.h"

namespace xdoc2txt {

namespace {

// Word 6.0 and Word 95 write the first; some Word 95 builds the one Word 97 took over.
// The format number tells the version.
constexpr std::uint16_t kWord6Identifier = 0xA5DC;
constexpr std::uint16_t kWordIdentifier = 0xA5EC;
constexpr std::uint16_t kWord6Format = 101;
constexpr std::uint16_t kWord95Format = 105;  // the last format number before Word 97
constexpr std::size_t kFlagsAt = 0x0A;
constexpr std::uint16_t kComplexFlag = 0x0004;  // fast-saved: the text lies in pieces
constexpr std::size_t kTextStartAt = 0x18;
constexpr std::size_t kTextEndAt = 0x1C;
constexpr std::size_t kFontTableAt = 0xD0;  // its offset, then its length
constexpr std::size_t kHeaderSize = kFontTableAt + 8;
constexpr std::size_t kFontTableSizeBytes = 2;  // the table opens with its size
constexpr std::size_t kFontCharsetAt = 4;       // after the entry's size, family and weight

// The single-byte Windows code pages other than Western. Double-byte text is left to the
// tools' own reading.
bool IsOtherSingleByteCodePage(int codePage) {
    return codePage == 874 || (codePage >= 1250 && codePage <= 1258 && codePage != 1252);
}

bool TextHasHighBytes(std::string_view stream) {
    if (Read16(stream, kFlagsAt) & kComplexFlag) return true;  // its pieces lie anywhere
    std::size_t start = std::min<std::size_t>(Read32(stream, kTextStartAt), stream.size());
    std::size_t end = std::max<std::size_t>(Read32(stream, kTextEndAt), start);
    std::string_view text = stream.substr(start, end - start);
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

}  // namespace

bool IsWord6Header(std::string_view header) {
    if (header.size() < kWordHeaderBytes) return false;
    std::uint16_t identifier = Read16(header, 0);
    if (identifier != kWord6Identifier && identifier != kWordIdentifier) return false;
    std::uint16_t format = Read16(header, 2);
    return format >= kWord6Format && format <= kWord95Format;
}

int Word6CodePage(std::string_view stream) {
    if (stream.size() < kHeaderSize || !IsWord6Header(stream)) return 0;
    std::size_t at = std::min<std::size_t>(Read32(stream, kFontTableAt), stream.size());
    std::string_view table = stream.substr(at, Read32(stream, kFontTableAt + 4));
    int declared = 0;
    // Each font: its entry's size less one, its family, weight, character set and name.
    for (std::size_t pos = kFontTableSizeBytes; pos + kFontCharsetAt < table.size();) {
        int codePage = CharsetCodePage(static_cast<unsigned char>(table[pos + kFontCharsetAt]));
        if (IsOtherSingleByteCodePage(codePage)) {
            if (declared && declared != codePage) return 0;  // which run is in which is unknown
            declared = codePage;
        }
        pos += static_cast<unsigned char>(table[pos]) + std::size_t{1};
    }
    return declared && TextHasHighBytes(stream) ? declared : 0;
}

}  // namespace xdoc2txt
