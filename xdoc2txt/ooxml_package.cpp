// Relationship files (_rels/*.rels) of Office Open XML packages.
#include "xdoc2txt/ooxml_package.h"

#include "xdoc2txt/part_memory_bound.h"
#include "xdoc2txt/xml_reader.h"

namespace xdoc2txt {

namespace {

std::string FolderOf(const std::string& part) {
    std::size_t slash = part.rfind('/');
    return slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
}

std::string RelationshipsPartName(const std::string& part) {
    std::size_t slash = part.rfind('/');
    std::string file = slash == std::string::npos ? part : part.substr(slash + 1);
    return FolderOf(part) + "_rels/" + file + ".rels";
}

}  // namespace

std::string ResolvePartName(const std::string& source, std::string_view target) {
    std::string path = !target.empty() && target[0] == '/' ? std::string(target.substr(1))
                                                           : FolderOf(source) + std::string(target);
    // Resolve "." and ".." segments.
    std::vector<std::string> segments;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        std::string segment = path.substr(start, slash - start);
        if (segment == "..") {
            if (!segments.empty()) segments.pop_back();
        } else if (!segment.empty() && segment != ".") {
            segments.push_back(segment);
        }
        start = slash + 1;
    }
    std::string result;
    for (const auto& segment : segments) {
        if (!result.empty()) result += '/';
        result += segment;
    }
    return result;
}

std::vector<PackageRelationship> ReadRelationships(const ZipArchive& zip,
                                                   const std::string& partName) {
    std::vector<PackageRelationship> result;
    const std::string relationshipsPart =
        partName.empty() ? "_rels/.rels" : RelationshipsPartName(partName);
    ReadPartWithinMemoryBound(relationshipsPart, [&] {
        auto xml = zip.read(relationshipsPart);
        if (!xml) return;
        auto reader = XmlReaderOver(*xml);
        while (!reader.atEnd()) {
            if (reader.readNext() != QXmlStreamReader::StartElement) continue;
            if (reader.name() != QLatin1StringView("Relationship")) continue;
            const auto attributes = reader.attributes();
            PackageRelationship r;
            r.id = attributes.value(QLatin1StringView("Id")).toString().toStdString();
            r.type = attributes.value(QLatin1StringView("Type")).toString().toStdString();
            if (attributes.value(QLatin1StringView("TargetMode")) !=
                QLatin1StringView("External")) {
                r.target = ResolvePartName(
                    partName,
                    attributes.value(QLatin1StringView("Target")).toString().toStdString());
            }
            result.push_back(std::move(r));
        }
    });
    return result;
}

bool HasKind(const PackageRelationship& relationship, std::string_view kind) {
    const std::string& type = relationship.type;
    return type.size() > kind.size() &&
           type.compare(type.size() - kind.size(), kind.size(), kind) == 0 &&
           type[type.size() - kind.size() - 1] == '/';
}

std::string MainDocumentPart(const ZipArchive& zip) {
    for (const auto& r : ReadRelationships(zip, ""))
        if (HasKind(r, "officeDocument") && !r.target.empty()) return r.target;
    return {};
}

}  // namespace xdoc2txt
