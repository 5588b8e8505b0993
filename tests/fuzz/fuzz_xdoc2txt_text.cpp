// Fuzzes the parsers written for the converter (RTF, HTML stripping with its character
// references, PowerPoint records, zip local headers, Excel BIFF records, the Word 6/95
// font table, the XML internal subset scan, charset detection and conversion):
// none may crash, hang or read outside its input, and whatever they write is valid UTF-8
// within the output limit. The first byte chooses the parser, so one corpus serves all of
// them.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "xdoc2txt/biff_records.h"
#include "xdoc2txt/charset_conversion.h"
#include "xdoc2txt/html_text.h"
#include "xdoc2txt/powerpoint_records.h"
#include "xdoc2txt/rtf_text.h"
#include "xdoc2txt/text_sink.h"
#include "xdoc2txt/word6_code_page.h"
#include "xdoc2txt/xml_internal_subset.h"
#include "xdoc2txt/zip_local_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // A copy of exactly the input's size, so AddressSanitizer sees any read past it.
    const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
    xdoc2txt::TextSink sink(-1, 4096);
    switch (data[0] % 9) {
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
        case 6: {
            int codePage = xdoc2txt::Word6CodePage(input);
            if (codePage != 0 && codePage != 874 && (codePage < 1250 || codePage > 1258))
                __builtin_trap();
            break;
        }
        case 7: {
            // The scan, then the blanking of what it found in chunks, as the package reader
            // blanks a part while it reads it; blanks go only over the subset.
            QByteArray bytes(input.data(), static_cast<qsizetype>(input.size()));
            auto subset = xdoc2txt::FindInternalSubset(bytes);
            if (!subset) break;
            if (subset->begin < 0 || subset->end > bytes.size() || subset->begin >= subset->end)
                __builtin_trap();
            QByteArray blanked = bytes;
            for (qsizetype at = 0; at < blanked.size(); at += 7)
                xdoc2txt::BlankInternalSubset(*subset, at, blanked.data() + at,
                                              std::min<qsizetype>(7, blanked.size() - at));
            if (blanked.left(subset->begin) != bytes.left(subset->begin) ||
                blanked.mid(subset->end) != bytes.mid(subset->end))
                __builtin_trap();
            break;
        }
        default:
            sink.Append(xdoc2txt::DecodeText(input));
            break;
    }
    const std::string& text = sink.text();
    if (text.size() > 4096) __builtin_trap();
    if (xdoc2txt::ValidUtf8PrefixLength(text) != text.size()) __builtin_trap();
    return 0;
}
