// The legacy office module's entry point: a Word, Excel or PowerPoint file of the binary
// formats, told apart by its extension or the streams it holds; a Word for Windows 2 file;
// an Excel 2 to 4 workbook.
#include <algorithm>

#include "xdoc2txt/excel_workbook.h"
#include "xdoc2txt/format_modules.h"
#include "xdoc2txt/legacy_office.h"
#include "xdoc2txt/ole_stream.h"

namespace xdoc2txt {

namespace {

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
        // By the names of its streams: words of its text may look like them.
        const std::vector<std::string> streams = OleStreamNames(path);
        auto holds = [&](std::string_view name) {
            return std::find(streams.begin(), streams.end(), name) != streams.end();
        };
        if (holds("WordDocument"))
            kind = LegacyOfficeKind::Word;
        else if (holds("Workbook") || holds("Book"))
            kind = LegacyOfficeKind::Excel;
        else if (holds("PowerPoint Document"))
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
