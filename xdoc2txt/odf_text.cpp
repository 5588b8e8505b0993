// OpenDocument and OpenOffice.org 1 packages share their element names (text:p, text:h,
// text:s, table:table-cell), so one set of rules reads both.
#include "xdoc2txt/odf_text.h"

#include <QIODevice>
#include <optional>
#include <set>
#include <string>

#include "xdoc2txt/part_memory_bound.h"
#include "xdoc2txt/xml_text.h"

namespace xdoc2txt {

namespace {

// Paragraphs and headings hold the text; deleted text kept for change tracking, the
// descriptions of drawings, the numbers of footnotes, comments (with their authors and
// dates, as in the other formats) and the readings of ruby (furigana), which would split
// the words they stand over, do not count. A note stays within its sentence, a table
// row is one line, a text box within a paragraph begins a line of its own.
XmlTextRules BodyRules() {
    return XmlTextRules{
        .textElements = {"p", "h"},
        .lineElements = {"p", "h", "table-row"},
        .breakElements = {"line-break", "text-box"},
        .spaceElements = {"s", "tab", "table-cell", "covered-table-cell", "note"},
        .skippedElements = {"tracked-changes", "title", "desc", "note-citation", "annotation",
                            "ruby-text"},
        .requiredAncestors = {},
        .inlineElements = {"note", "table-cell", "covered-table-cell"},
        .characterElements = {},
    };
}

// Headers and footers without their fields (page numbers, dates, the file name), which
// are no words of the document.
XmlTextRules PageStyleRules(bool headers) {
    XmlTextRules rules = BodyRules();
    rules.skippedElements.insert(rules.skippedElements.end(),
                                 {"page-number", "page-count", "sheet-name", "date", "time",
                                  "file-name", "chapter", "page-continuation"});
    if (headers) {
        rules.requiredAncestors = {"header", "header-left", "header-first"};
    } else {
        rules.requiredAncestors = {"footer", "footer-left", "footer-first"};
    }
    return rules;
}

// Only text documents have headers and footers that someone wrote; those of spreadsheets
// and presentations are the application's defaults ("Page 1").
bool IsTextDocument(const ZipArchive& zip) {
    auto mimetype = zip.read("mimetype", 256);
    return mimetype && (mimetype->find("opendocument.text") != std::string::npos ||
                        mimetype->find("sun.xml.writer") != std::string::npos);
}

}  // namespace

void OpenDocumentToText(const ZipArchive& zip, TextSink& sink) {
    // Each page style has headers and footers of its own, which often say the same.
    std::optional<std::string> styles;
    if (IsTextDocument(zip))
        ReadPartWithinMemoryBound("styles.xml", [&] { styles = zip.read("styles.xml"); });
    std::set<std::string> seenHeaders, seenFooters;
    auto pageStyleLines = [&](bool headers, std::set<std::string>& seen) {
        if (!styles) return;
        auto read = [&] { XmlToNewLines(*styles, PageStyleRules(headers), seen, sink); };
        // Styles too big for reading the headers are too big for the footers as well.
        if (!ReadPartWithinMemoryBound("styles.xml", read)) styles.reset();
    };
    pageStyleLines(true, seenHeaders);
    if (auto content = zip.stream("content.xml")) {
        ReadPartWithinMemoryBound("content.xml",
                                  [&] { XmlToText(content.get(), BodyRules(), sink); });
        sink.BreakLine();
    }
    pageStyleLines(false, seenFooters);
}

}  // namespace xdoc2txt
