// The legacy office module's entry point: a Word, Excel or PowerPoint file of the binary
// formats, told apart by its extension or the streams it holds; a Word for Windows 2 file;
// an Excel 2 to 4 workbook.
#include "xdoc2txt/excel_workbook.h"
#include "xdoc2txt/file_bytes.h"
#include "xdoc2txt/format_modules.h"
#include "xdoc2txt/legacy_office.h"

namespace xdoc2txt {

namespace {

bool ContainsUtf16Name(const std::string& bytes, std::string_view name) {
    std::string wide;
    for (char c : name) {
        wide.push_back(c);
        wide.push_back('\0');
    }
    return bytes.find(wide) != std::string::npos;
}

// A legacy office file's kind by its extension, or by the streams it holds when the
// extension is another one.
bool LegacyKindOf(const std::string& path, const std::string& extension, LegacyOfficeKind& kind) {
    if (extension == ".doc")
        kind = LegacyOfficeKind::Word;
    else if (extension == ".xls")
        kind = LegacyOfficeKind::Excel;
    else if (extension == ".ppt")
        kind = LegacyOfficeKind::PowerPoint;
    else {
        auto bytes = ReadFileStart(path, kMaxWholeFileBytes);
        if (!bytes) return false;
        if (ContainsUtf16Name(*bytes, "WordDocument"))
            kind = LegacyOfficeKind::Word;
        else if (ContainsUtf16Name(*bytes, "Workbook") || ContainsUtf16Name(*bytes, "Book"))
            kind = LegacyOfficeKind::Excel;
        else if (ContainsUtf16Name(*bytes, "PowerPoint Document"))
            kind = LegacyOfficeKind::PowerPoint;
        else
            return false;
    }
    return true;
}

}  // namespace

void xdoc2txt_legacy_text(const char* path, DocumentKind documentKind, TextSink& sink) {
    switch (documentKind) {
        case DocumentKind::WinWord2:
            LegacyOfficeToText(path, LegacyOfficeKind::Word, sink);
            break;
        case DocumentKind::BareBiff:
            ExcelWorkbookToText(path, sink);
            break;
        default: {
            LegacyOfficeKind kind;
            if (LegacyKindOf(path, LowerExtension(path), kind)) LegacyOfficeToText(path, kind, sink);
        }
    }
}

}  // namespace xdoc2txt
