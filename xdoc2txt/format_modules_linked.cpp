// Every format family linked in (tests, benchmarks, tools): each document goes straight to
// its family's entry point.
#include "xdoc2txt/format_modules.h"

namespace xdoc2txt {

namespace {

FormatModuleEntry* EntryOf(FormatFamily family) {
    switch (family) {
        case FormatFamily::Pdf:
            return xdoc2txt_pdf_text;
        case FormatFamily::Mail:
            return xdoc2txt_mail_text;
        case FormatFamily::Package:
            return xdoc2txt_package_text;
        case FormatFamily::Legacy:
            return xdoc2txt_legacy_text;
        case FormatFamily::None:
            break;
    }
    return nullptr;
}

}  // namespace

void ReadWithFormatModule(DocumentKind kind, const std::string& path, TextSink& sink) {
    if (FormatModuleEntry* read = EntryOf(FormatFamilyOf(kind))) read(path.c_str(), kind, sink);
}

}  // namespace xdoc2txt
