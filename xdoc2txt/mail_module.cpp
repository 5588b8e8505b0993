// The mail module's entry point: mails and web archives, both MIME files read whole.
#include "xdoc2txt/file_bytes.h"
#include "xdoc2txt/format_modules.h"
#include "xdoc2txt/mime_text.h"

namespace xdoc2txt {

void xdoc2txt_mail_text(const char* path, DocumentKind kind, TextSink& sink) {
    if (auto bytes = ReadFileStart(path, kMaxWholeFileBytes))
        MimeToText(*bytes,
                   kind == DocumentKind::WebArchive ? MimeFileKind::WebArchive : MimeFileKind::Mail,
                   sink);
}

}  // namespace xdoc2txt
