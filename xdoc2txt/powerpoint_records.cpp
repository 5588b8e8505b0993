// PowerPoint 97-2003 binary records: an 8-byte header (version and instance, type,
// length), containers (version 0xF) holding further records.
#include "xdoc2txt/powerpoint_records.h"

#include <cstdint>

#include "xdoc2txt/charset_conversion.h"

namespace xdoc2txt {

namespace {

constexpr int kMaxNesting = 32;

constexpr std::uint16_t kMainMaster = 0x03F8;
constexpr std::uint16_t kHandout = 0x0FC9;
constexpr std::uint16_t kSlideListWithText = 0x0FF0;
constexpr std::uint16_t kTextCharsAtom = 0x0FA0;  // UTF-16LE
constexpr std::uint16_t kTextBytesAtom = 0x0FA8;  // the low bytes of UTF-16: Latin-1
constexpr std::uint16_t kMasterListInstance = 1;

std::uint16_t Read16(std::string_view s, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(s[at]) |
                                      static_cast<unsigned char>(s[at + 1]) << 8);
}

std::uint32_t Read32(std::string_view s, std::size_t at) {
    return static_cast<std::uint32_t>(Read16(s, at)) | static_cast<std::uint32_t>(Read16(s, at + 2))
                                                           << 16;
}

void Records(std::string_view data, int depth, TextSink& sink) {
    std::size_t pos = 0;
    while (pos + 8 <= data.size() && !sink.Stopped()) {
        std::uint16_t versionAndInstance = Read16(data, pos);
        std::uint16_t type = Read16(data, pos + 2);
        std::size_t length = Read32(data, pos + 4);
        std::string_view body = data.substr(pos + 8, length);  // clipped at the end of data
        bool container = (versionAndInstance & 0xF) == 0xF;
        std::uint16_t instance = versionAndInstance >> 4;
        if (container) {
            bool masterText = type == kSlideListWithText && instance == kMasterListInstance;
            if (type != kMainMaster && type != kHandout && !masterText && depth < kMaxNesting)
                Records(body, depth + 1, sink);
        } else if (type == kTextCharsAtom || type == kTextBytesAtom) {
            std::string text =
                type == kTextCharsAtom
                    ? DecodeText(body.substr(0, body.size() & ~std::size_t{1}), "UTF-16LE")
                    : DecodeText(body, "ISO-8859-1");
            // "*" alone stands for a field (slide number, date) of a master or notes page.
            if (text != "*") {
                sink.Append(text);
                sink.BreakLine();
            }
        }
        if (length > data.size() - pos - 8) break;
        pos += 8 + length;
    }
}

}  // namespace

void PowerPointRecordsToText(std::string_view stream, TextSink& sink) { Records(stream, 0, sink); }

}  // namespace xdoc2txt
