// Every format family linked in (tests, benchmarks, tools): each document goes straight to
// its family's entry point.
#include "xdoc2txt/format_modules.h"

namespace xdoc2txt {

void ReadWithFormatModule(DocumentKind kind, const std::string& path, TextSink& sink) {
    switch (kind) {
        case DocumentKind::Pdf:
            xdoc2txt_pdf_text(path.c_str(), kind, sink);
            break;
        case DocumentKind::WebArchive:
        case DocumentKind::Mail:
            xdoc2txt_mail_text(path.c_str(), kind, sink);
            break;
        case DocumentKind::ZipPackage:
        case DocumentKind::WordXml:
        case DocumentKind::ExcelXml:
            xdoc2txt_package_text(path.c_str(), kind, sink);
            break;
        case DocumentKind::OleCompound:
        case DocumentKind::WinWord2:
        case DocumentKind::BareBiff:
            xdoc2txt_legacy_text(path.c_str(), kind, sink);
            break;
        default:
            break;
    }
}

}  // namespace xdoc2txt
