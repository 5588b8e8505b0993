// Runs of code-page bytes converted to UTF-8 through one iconv converter per code page.
#include "xdoc2txt/rtf_code_page_bytes.h"

#include "xdoc2txt/rtf_control_words.h"

namespace xdoc2txt {

void CodePageBytes::Add(char b, int codePage, TextSink& out) {
    // A trail byte joins the run whatever codePage says, so a double-byte character is never split
    // across two converters.
    if (awaitingTrail_) {
        bytes_.push_back(b);
        awaitingTrail_ = false;
        return;
    }
    // A byte of another code page first writes the pending run with its own converter.
    if (!bytes_.empty() && codePage != codePage_) Flush(out);
    codePage_ = codePage;
    bytes_.push_back(b);
    awaitingTrail_ = IsLeadByte(codePage, static_cast<unsigned char>(b));
}

void CodePageBytes::Flush(TextSink& out) {
    // A lead byte still waiting for its trail is converted alone.
    awaitingTrail_ = false;
    if (bytes_.empty()) return;
    auto& converter = converters_[codePage_];
    if (!converter) {
        std::string name = CodePageCharset(codePage_);
        // A code page without a charset name is read as CP1252.
        converter = std::make_unique<CharsetConverter>(name.empty() ? "CP1252" : name);
    }
    std::string utf8;
    converter->Convert(bytes_, utf8);
    bytes_.clear();
    out.Append(utf8);
}

}  // namespace xdoc2txt
