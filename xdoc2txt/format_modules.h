// The formats whose readers need large libraries, in four families, each one a module of
// its own: PDF (poppler), mail and web archives (GMime), zip packages of OOXML and
// OpenDocument and the single-file office XML (libzip, Qt), legacy binary office files
// (libgsf, Qt, outside tools).
// The converter program loads a family's module only when a document of it comes; tests
// and tools link every family in.
#pragma once

#include <string>

#include "xdoc2txt/document_kind.h"
#include "xdoc2txt/module_loader.h"
#include "xdoc2txt/text_sink.h"

namespace xdoc2txt {

enum class FormatFamily { None, Pdf, Mail, Package, Legacy };

// The family whose reader reads a document of kind; None for the kinds the program reads
// itself (plain text, HTML, RTF) and for documents not converted. The one place that
// decides it, for the program's loader and for the linked-in readers alike.
constexpr FormatFamily FormatFamilyOf(DocumentKind kind) {
    switch (kind) {
        case DocumentKind::Pdf:
            return FormatFamily::Pdf;
        case DocumentKind::WebArchive:
        case DocumentKind::Mail:
            return FormatFamily::Mail;
        case DocumentKind::ZipPackage:
        case DocumentKind::WordXml:
        case DocumentKind::ExcelXml:
            return FormatFamily::Package;
        case DocumentKind::OleCompound:
        case DocumentKind::WinWord2:
        case DocumentKind::BareBiff:
            return FormatFamily::Legacy;
        case DocumentKind::PlainText:
        case DocumentKind::Html:
        case DocumentKind::Rtf:
        case DocumentKind::NotConverted:
            break;
    }
    return FormatFamily::None;
}

// A document read by its family's reader; nothing for family None, and without that
// reader (a module missing) it gives no text.
void ReadWithFormatModule(DocumentKind kind, const std::string& path, TextSink& sink);

// The families' entry points, all of this type: the document at path, of kind, into sink.
using FormatModuleEntry = void(const char* path, DocumentKind kind, TextSink& sink);
XDOC2TXT_MODULE_ENTRY void xdoc2txt_pdf_text(const char* path, DocumentKind kind, TextSink& sink);
XDOC2TXT_MODULE_ENTRY void xdoc2txt_mail_text(const char* path, DocumentKind kind, TextSink& sink);
XDOC2TXT_MODULE_ENTRY void xdoc2txt_package_text(const char* path, DocumentKind kind,
                                                 TextSink& sink);
XDOC2TXT_MODULE_ENTRY void xdoc2txt_legacy_text(const char* path, DocumentKind kind,
                                                TextSink& sink);

}  // namespace xdoc2txt
