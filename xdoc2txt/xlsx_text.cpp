// Spreadsheets of Office Open XML: every sheet in the workbook's order, its name, then
// its cells row by row, with shared strings resolved, numbers written plainly and dates
// as dates.
#include <QIODevice>
#include <cstdlib>
#include <vector>

#include "xdoc2txt/number_text.h"
#include "xdoc2txt/ooxml_package.h"
#include "xdoc2txt/ooxml_text.h"
#include "xdoc2txt/part_memory_bound.h"
#include "xdoc2txt/xlsx_cell_formats.h"
#include "xdoc2txt/xml_reader.h"

namespace xdoc2txt {

namespace {

bool Is(QStringView name, const char* expected) { return name == QLatin1StringView(expected); }

// The text of the element the reader stands on, phonetic guides (rPh) left out.
std::string StringItemText(QXmlStreamReader& reader) {
    QString text;
    int depth = 1;
    bool inText = false;
    while (depth > 0 && !reader.atEnd()) {
        auto token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (Is(reader.name(), "rPh")) {
                reader.skipCurrentElement();
                continue;
            }
            ++depth;
            inText = Is(reader.name(), "t");
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
            inText = false;
        } else if (token == QXmlStreamReader::Characters && inText) {
            text += reader.text();
        }
    }
    return text.toStdString();
}

// The shared strings, read as a stream; those beyond kMaxEntryBytes of them are left out
// (memory is bounded as it is for a part read whole).
std::vector<std::string> SharedStrings(const ZipArchive& zip, const std::string& part) {
    std::vector<std::string> strings;
    auto xml = zip.stream(part);
    if (!xml) return strings;
    // Strings after one too big for the memory bound are left out, not those before it.
    ReadPartWithinMemoryBound(part, [&] {
        auto reader = XmlReaderOver(xml.get());
        std::size_t kept = 0;
        while (!reader.atEnd() && kept < kMaxEntryBytes) {
            if (reader.readNext() == QXmlStreamReader::StartElement && Is(reader.name(), "si")) {
                strings.push_back(StringItemText(reader));
                kept += strings.back().size() + sizeof(std::string);
            }
        }
    });
    return strings;
}

// A number as a reader sees it: 0.1 rather than 0.10000000000000001.
std::string PlainNumber(const std::string& value) {
    char* end = nullptr;
    double number = std::strtod(value.c_str(), &end);
    if (value.empty() || end != value.c_str() + value.size()) return value;
    return NumberText(number);
}

// What a workbook says about all of its sheets' cells.
struct CellContext {
    std::vector<std::string> shared;  // the shared strings
    CellFormats formats;
    bool date1904 = false;
};

std::string CellText(const std::string& type, const std::string& value, CellValueKind kind,
                     const CellContext& context) {
    const auto& shared = context.shared;
    if (type == "s") {
        char* end = nullptr;
        unsigned long index = std::strtoul(value.c_str(), &end, 10);
        return !value.empty() && *end == 0 && index < shared.size() ? shared[index] : std::string();
    }
    if (type == "b") return value == "1" ? "TRUE" : value == "0" ? "FALSE" : std::string();
    if (type == "e") return {};
    if (type == "str" || type == "inlineStr" || type == "d") return value;
    if (kind != CellValueKind::Number) {
        char* end = nullptr;
        double serial = std::strtod(value.c_str(), &end);
        if (!value.empty() && *end == 0) {
            std::string date = SerialDateText(serial, kind, context.date1904);
            if (!date.empty()) return date;
        }
    }
    return PlainNumber(value);
}

void SheetToText(QIODevice* xml, const CellContext& context, TextSink& sink) {
    auto reader = XmlReaderOver(xml);
    while (!reader.atEnd() && !sink.Stopped()) {
        auto token = reader.readNext();
        if (token == QXmlStreamReader::EndElement && Is(reader.name(), "row")) {
            sink.BreakLine();
            continue;
        }
        if (token != QXmlStreamReader::StartElement || !Is(reader.name(), "c")) continue;
        const auto attributes = reader.attributes();
        std::string type = attributes.value(QLatin1StringView("t")).toString().toStdString();
        bool styled = false;
        unsigned style = attributes.value(QLatin1StringView("s")).toUInt(&styled);
        CellValueKind kind = styled ? context.formats.KindOf(style) : CellValueKind::Number;
        std::string value;
        // Inside the cell: v holds the value, is an inline string; f (formula) is skipped.
        while (!reader.atEnd()) {
            auto inner = reader.readNext();
            if (inner == QXmlStreamReader::EndElement && Is(reader.name(), "c")) break;
            if (inner != QXmlStreamReader::StartElement) continue;
            if (Is(reader.name(), "v")) {
                value = reader.readElementText(QXmlStreamReader::SkipChildElements).toStdString();
            } else if (Is(reader.name(), "is")) {
                value = StringItemText(reader);
            } else {
                reader.skipCurrentElement();
            }
        }
        std::string text = CellText(type, value, kind, context);
        if (!text.empty()) {
            sink.Append(text);
            sink.Separate();
        }
    }
}

struct Sheet {
    std::string name;
    std::string id;
};

// The sheets of a workbook in its order; date1904 tells where its dates count from.
std::vector<Sheet> WorkbookSheets(const std::string& xml, bool& date1904) {
    std::vector<Sheet> sheets;
    auto reader = XmlReaderOver(xml);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement) continue;
        if (Is(reader.name(), "workbookPr")) {
            auto value = reader.attributes().value(QLatin1StringView("date1904"));
            date1904 = value == QLatin1StringView("1") || value == QLatin1StringView("true");
        }
        if (!Is(reader.name(), "sheet")) continue;
        Sheet sheet;
        for (const auto& attribute : reader.attributes()) {
            if (Is(attribute.name(), "name"))
                sheet.name = attribute.value().toString().toStdString();
            if (Is(attribute.name(), "id") && !attribute.namespaceUri().isEmpty())
                sheet.id = attribute.value().toString().toStdString();
        }
        sheets.push_back(std::move(sheet));
    }
    return sheets;
}

}  // namespace

void SpreadsheetToText(const ZipArchive& zip, const std::string& mainPart, TextSink& sink) {
    auto relationships = ReadRelationships(zip, mainPart);
    CellContext context;
    for (const auto& r : relationships) {
        if (r.target.empty()) continue;
        if (HasKind(r, "sharedStrings")) context.shared = SharedStrings(zip, r.target);
        if (HasKind(r, "styles")) {
            ReadPartWithinMemoryBound(r.target, [&] {
                if (auto styles = zip.read(r.target)) context.formats = ReadCellFormats(*styles);
            });
        }
    }

    std::vector<std::pair<std::string, std::string>> sheets;  // name, part
    std::vector<Sheet> workbookSheets;
    ReadPartWithinMemoryBound(mainPart, [&] {
        if (auto workbook = zip.read(mainPart))
            workbookSheets = WorkbookSheets(*workbook, context.date1904);
    });
    for (const auto& sheet : workbookSheets) {
        for (const auto& r : relationships)
            if (r.id == sheet.id && HasKind(r, "worksheet") && !r.target.empty())
                sheets.emplace_back(sheet.name, r.target);
    }
    if (sheets.empty()) {
        for (const auto& r : relationships)
            if (HasKind(r, "worksheet") && !r.target.empty()) sheets.emplace_back("", r.target);
    }
    for (const auto& [name, part] : sheets) {
        if (sink.Stopped()) return;
        auto xml = zip.stream(part);
        if (!xml) continue;
        sink.BreakLine();
        sink.Append(name);
        sink.BreakLine();
        ReadPartWithinMemoryBound(part, [&] { SheetToText(xml.get(), context, sink); });
    }
}

}  // namespace xdoc2txt
