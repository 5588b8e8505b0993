// Word-processing documents and presentations: which parts to read, in reading order,
// and the element rules for their text.
#include "xdoc2txt/ooxml_text.h"

#include <QIODevice>
#include <set>
#include <vector>

#include "xdoc2txt/ooxml_package.h"
#include "xdoc2txt/part_memory_bound.h"
#include "xdoc2txt/xml_reader.h"
#include "xdoc2txt/xml_text.h"

namespace xdoc2txt {

namespace {

// w:t holds the text; w:delText (deleted) and w:instrText (field codes) do not count.
// mc:Fallback repeats a drawing's text boxes for older readers, w:moveFrom the text that
// tracked changes show again at its new place, w:rt the reading set above the words of
// ruby (furigana), which would split them. A text box (w:txbxContent) within a paragraph
// begins a line of its own; a table row is one line.
const XmlTextRules kWordRules{
    .textElements = {"t"},
    .lineElements = {"p", "tr"},
    .breakElements = {"br", "cr", "txbxContent"},
    .spaceElements = {"tab", "ptab", "tc"},
    .skippedElements = {"Fallback", "moveFrom", "rt"},
    .requiredAncestors = {},
    .inlineElements = {"tc"},
    .characterElements = {{"noBreakHyphen", "-"}},
};

// DrawingML text: a:t in a:p paragraphs; a table row is one line.
const XmlTextRules kDrawingRules{
    .textElements = {"t"},
    .lineElements = {"p", "tr"},
    .breakElements = {"br"},
    .spaceElements = {"tc"},
    .skippedElements = {"Fallback"},
    .requiredAncestors = {},
    .inlineElements = {"tc"},
    .characterElements = {},
};

void PartToText(const ZipArchive& zip, const std::string& part, const XmlTextRules& rules,
                TextSink& sink) {
    if (part.empty() || sink.Stopped()) return;
    auto xml = zip.stream(part);
    if (!xml) return;
    ReadPartWithinMemoryBound(part, [&] { XmlToText(xml.get(), rules, sink); });
    sink.BreakLine();
}

std::vector<std::string> TargetsOfKind(const std::vector<PackageRelationship>& relationships,
                                       std::string_view kind) {
    std::vector<std::string> targets;
    for (const auto& r : relationships)
        if (HasKind(r, kind) && !r.target.empty()) targets.push_back(r.target);
    return targets;
}

// The relationship ids of the slides, in the presentation's order.
std::vector<std::string> SlideIds(const std::string& presentationXml) {
    std::vector<std::string> ids;
    auto reader = XmlReaderOver(presentationXml);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement) continue;
        if (reader.name() != QLatin1StringView("sldId")) continue;
        for (const auto& attribute : reader.attributes()) {
            // r:id (in the relationships namespace), not the plain numeric id.
            if (attribute.name() == QLatin1StringView("id") && !attribute.namespaceUri().isEmpty())
                ids.push_back(attribute.value().toString().toStdString());
        }
    }
    return ids;
}

// Headers or footers: a document has up to three of each per section (first page, even
// pages, the others), which often say the same.
void PartsToNewLines(const ZipArchive& zip, const std::vector<std::string>& parts, TextSink& sink) {
    std::set<std::string> seen;
    for (const auto& part : parts) {
        if (sink.Stopped()) return;
        ReadPartWithinMemoryBound(part, [&] {
            if (auto xml = zip.read(part)) XmlToNewLines(*xml, kWordRules, seen, sink);
        });
    }
}

}  // namespace

void WordprocessingToText(const ZipArchive& zip, const std::string& mainPart, TextSink& sink) {
    auto relationships = ReadRelationships(zip, mainPart);
    PartsToNewLines(zip, TargetsOfKind(relationships, "header"), sink);
    PartToText(zip, mainPart, kWordRules, sink);
    for (const auto& part : TargetsOfKind(relationships, "footnotes"))
        PartToText(zip, part, kWordRules, sink);
    for (const auto& part : TargetsOfKind(relationships, "endnotes"))
        PartToText(zip, part, kWordRules, sink);
    PartsToNewLines(zip, TargetsOfKind(relationships, "footer"), sink);
}

void WordXmlToText(QIODevice* xml, TextSink& sink) { XmlToText(xml, kWordRules, sink); }

void ExcelXmlToText(QIODevice* xml, TextSink& sink) {
    // ss:Data holds a cell's value; the notes on cells do not count.
    static const XmlTextRules kRules{
        .textElements = {"Data"},
        .lineElements = {"Row"},
        .breakElements = {},
        .spaceElements = {"Cell"},
        .skippedElements = {"Comment"},
        .requiredAncestors = {},
        .inlineElements = {},
        .characterElements = {},
    };
    XmlToText(xml, kRules, sink);
}

void PresentationToText(const ZipArchive& zip, const std::string& mainPart, TextSink& sink) {
    auto relationships = ReadRelationships(zip, mainPart);
    auto presentation = zip.read(mainPart);
    std::vector<std::string> slides;
    for (const auto& id : SlideIds(presentation ? *presentation : std::string())) {
        for (const auto& r : relationships)
            if (r.id == id && HasKind(r, "slide") && !r.target.empty()) slides.push_back(r.target);
    }
    // A presentation without a usable slide list still has its slides in relationship order.
    if (slides.empty()) slides = TargetsOfKind(relationships, "slide");
    for (const auto& slide : slides) {
        PartToText(zip, slide, kDrawingRules, sink);
        for (const auto& notes : TargetsOfKind(ReadRelationships(zip, slide), "notesSlide"))
            PartToText(zip, notes, kDrawingRules, sink);
        if (sink.Stopped()) return;
    }
}

}  // namespace xdoc2txt
