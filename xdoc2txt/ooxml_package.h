// The parts of an Office Open XML package and the relationships between them: which
// part is the main document, and which headers, slides or sheets it refers to.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "xdoc2txt/zip_archive.h"

namespace xdoc2txt {

struct PackageRelationship {
    std::string id;
    std::string type;    // the full type URI
    std::string target;  // the part's name in the package ("word/header1.xml"), "" if external
};

// Relationships of the part named partName ("" for the package itself), in file order.
std::vector<PackageRelationship> ReadRelationships(const ZipArchive& zip,
                                                   const std::string& partName);

// True when the relationship's type URI ends with "/" + kind ("header", "slide", ...).
bool HasKind(const PackageRelationship& relationship, std::string_view kind);

// Name of the part that target refers to from the part named source.
std::string ResolvePartName(const std::string& source, std::string_view target);

// Name of the package's main document part ("word/document.xml"), "" if none is named.
std::string MainDocumentPart(const ZipArchive& zip);

}  // namespace xdoc2txt
