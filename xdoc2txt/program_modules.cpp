// The converter program's side of the format modules and of the charset detector: each is
// loaded from its file beside the program when a document first needs it. A module that
// is missing or does not load gives no text, and the program's exit code says so.
#include "xdoc2txt/charset_detector.h"
#include "xdoc2txt/format_modules.h"

namespace xdoc2txt {

namespace {

struct Module {
    const char* file;
    const char* entry;
};

Module ModuleOf(FormatFamily family) {
    switch (family) {
        case FormatFamily::Pdf:
            return {"libxdoc2txt_pdf.so", "xdoc2txt_pdf_text"};
        case FormatFamily::Mail:
            return {"libxdoc2txt_mail.so", "xdoc2txt_mail_text"};
        case FormatFamily::Package:
            return {"libxdoc2txt_package.so", "xdoc2txt_package_text"};
        case FormatFamily::Legacy:
            return {"libxdoc2txt_legacy.so", "xdoc2txt_legacy_text"};
        case FormatFamily::None:
            break;
    }
    return {nullptr, nullptr};
}

}  // namespace

void ReadWithFormatModule(DocumentKind kind, const std::string& path, TextSink& sink) {
    Module module = ModuleOf(FormatFamilyOf(kind));
    if (!module.file) return;
    auto* read = reinterpret_cast<FormatModuleEntry*>(ModuleFunction(module.file, module.entry));
    if (read) read(path.c_str(), kind, sink);
}

std::string DetectedByUchardet(std::string_view sample) {
    using Entry = decltype(xdoc2txt_detected_charset);
    static auto* detect = reinterpret_cast<Entry*>(
        ModuleFunction("libxdoc2txt_charset.so", "xdoc2txt_detected_charset"));
    std::string name;
    if (detect) detect(sample.data(), sample.size(), name);
    return name;
}

}  // namespace xdoc2txt
