// The PDF module's entry point.
#include "xdoc2txt/format_modules.h"
#include "xdoc2txt/pdf_text.h"

namespace xdoc2txt {

void xdoc2txt_pdf_text(const char* path, DocumentKind, TextSink& sink) { PdfToText(path, sink); }

}  // namespace xdoc2txt
