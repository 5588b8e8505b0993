// Fuzzes the parsers written for the converter (RTF, HTML stripping with its character
// references, PowerPoint records, zip local headers, Excel BIFF records, charset
// detection and conversion):
// none may crash, hang or read outside its input, and whatever they write is valid UTF-8
// within the output limit. The first byte chooses the parser, so one corpus serves all of
// them.
#include <cstdint>
#include <string>
#include <string_view>

#include "xdoc2txt/biff_records.h"
#include "xdoc2txt/charset_conversion.h"
#include "xdoc2txt/html_text.h"
#include "xdoc2txt/powerpoint_records.h"
#include "xdoc2txt/rtf_text.h"
#include "xdoc2txt/text_sink.h"
#include "xdoc2txt/zip_local_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // A copy of exactly the input's size, so AddressSanitizer sees any read past it.
    const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
    xdoc2txt::TextSink sink(-1, 4096);
    switch (data[0] % 7) {
        case 0:
            xdoc2txt::RtfToText(input, sink);
            break;
        case 1:
            xdoc2txt::HtmlToText(input, {}, sink);
            break;
        case 2:
            xdoc2txt::StripHtml(input, sink);
            break;
        case 3:
            xdoc2txt::PowerPointRecordsToText(input, sink);
            break;
        case 4: {
            xdoc2txt::ZipLocalEntries zip(input);
            for (const auto& name : zip.names()) {
                auto entry = zip.read(name, 4096);
                if (!entry || entry->size() > 4096) __builtin_trap();
                sink.Append(*entry);
            }
            break;
        }
        case 5:
            xdoc2txt::BiffRecordsToText(input, sink);
            break;
        default:
            sink.Append(xdoc2txt::DecodeText(input));
            break;
    }
    const std::string& text = sink.text();
    if (text.size() > 4096) __builtin_trap();
    if (xdoc2txt::ValidUtf8PrefixLength(text) != text.size()) __builtin_trap();
    return 0;
}
