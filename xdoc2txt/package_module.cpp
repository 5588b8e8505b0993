// The zip-package module's entry point: an OpenDocument file or an OOXML one, told apart
// by the parts the package holds, and the single-file XML of Word and Excel 2003.
#include <QFile>

#include "xdoc2txt/format_modules.h"
#include "xdoc2txt/odf_text.h"
#include "xdoc2txt/ooxml_package.h"
#include "xdoc2txt/ooxml_text.h"
#include "xdoc2txt/xml_reader.h"
#include "xdoc2txt/zip_archive.h"

namespace xdoc2txt {

namespace {

// The local name of the first element of xml, "" when there is none.
std::string RootElementName(const std::string& xml) {
    auto reader = XmlReaderOver(xml);
    while (!reader.atEnd())
        if (reader.readNext() == QXmlStreamReader::StartElement)
            return reader.name().toString().toStdString();
    return {};
}

// A Word or Excel 2003 XML document, one file of XML rather than a package.
void SingleFileXmlToText(const char* path, DocumentKind kind, TextSink& sink) {
    QFile file(QFile::decodeName(QByteArray(path)));
    if (!file.open(QIODevice::ReadOnly)) return;
    if (kind == DocumentKind::WordXml)
        WordXmlToText(&file, sink);
    else
        ExcelXmlToText(&file, sink);
}

}  // namespace

void xdoc2txt_package_text(const char* path, DocumentKind kind, TextSink& sink) {
    if (kind == DocumentKind::WordXml || kind == DocumentKind::ExcelXml) {
        SingleFileXmlToText(path, kind, sink);
        return;
    }
    ZipArchive zip(path);
    if (!zip.isOpen()) return;
    if (zip.contains("content.xml")) {
        OpenDocumentToText(zip, sink);
        return;
    }
    std::string mainPart = MainDocumentPart(zip);
    if (mainPart.empty()) return;
    // Only the first bytes are needed to see the root element.
    auto head = zip.read(mainPart, 4096);
    std::string root = head ? RootElementName(*head) : std::string();
    if (root == "document") {
        WordprocessingToText(zip, mainPart, sink);
    } else if (root == "presentation") {
        PresentationToText(zip, mainPart, sink);
    } else if (root == "workbook") {
        SpreadsheetToText(zip, mainPart, sink);
    }
}

}  // namespace xdoc2txt
