// Dispatch from a document's kind to its reader, with the bounded reads each one needs.
#include "xdoc2txt/document_text.h"

#include "xdoc2txt/charset_conversion.h"
#include "xdoc2txt/document_kind.h"
#include "xdoc2txt/file_bytes.h"
#include "xdoc2txt/format_modules.h"
#include "xdoc2txt/html_text.h"
#include "xdoc2txt/rtf_text.h"

namespace xdoc2txt {

namespace {

// Enough plain text to fill the output even from UTF-16.
constexpr std::size_t kMaxPlainTextBytes = 3 * kMaxOutputBytes;

}  // namespace

void ExtractDocumentText(const std::string& path, TextSink& sink) {
    auto head = ReadFileStart(path, kDetectionHeadBytes);
    if (!head) return;
    DocumentKind kind = DetectDocumentKind(LowerExtension(path), *head);
    switch (kind) {
        case DocumentKind::PlainText:
            if (auto bytes = ReadFileStart(path, kMaxPlainTextBytes))
                sink.Append(DecodeText(WithoutZeroPadding(*bytes)));
            break;
        case DocumentKind::Html:
            if (auto bytes = ReadFileStart(path, kMaxWholeFileBytes)) HtmlToText(*bytes, {}, sink);
            break;
        case DocumentKind::Rtf:
            if (auto bytes = ReadFileStart(path, kMaxWholeFileBytes)) RtfToText(*bytes, sink);
            break;
        default:  // a family's reader, or nothing (format_modules.h)
            ReadWithFormatModule(kind, path, sink);
            break;
    }
    sink.BreakLine();
}

}  // namespace xdoc2txt
