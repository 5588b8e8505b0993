// Which reader a document needs, decided by its content where the content says so
// (a .doc that is really RTF or HTML, a .txt that is really a PDF) and by its extension
// otherwise.
#pragma once

#include <string>
#include <string_view>

namespace xdoc2txt {

enum class DocumentKind {
    PlainText,
    Html,
    WebArchive,  // .mht: a MIME file of web pages
    Mail,        // .eml
    Pdf,
    Rtf,
    ZipPackage,   // OOXML or OpenDocument: the package's parts decide
    OleCompound,  // legacy binary office file: its streams decide
    WinWord2,     // Word for Windows 1 or 2: binary, but not an OLE compound file
    WordXml,      // Word 2003 XML, or Word's flat XML package: one XML file
    ExcelXml,     // Excel 2003 XML (XML Spreadsheet): one XML file
    BareBiff,     // Excel 2 to 4: a workbook's records without an OLE compound file
    NotConverted,
};

// extension: the file name's extension, lower case, with its dot (".docx"; "" for none).
// head: the first bytes of the file (at least a few kB when the file has them).
DocumentKind DetectDocumentKind(std::string_view extension, std::string_view head);

// The lower-cased extension of a path, dot included, "" when its file name has none.
std::string LowerExtension(std::string_view path);

// The bytes that DetectDocumentKind wants to see.
inline constexpr std::size_t kDetectionHeadBytes = 8192;

}  // namespace xdoc2txt
