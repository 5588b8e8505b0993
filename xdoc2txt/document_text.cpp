// Dispatch from a document's kind to its reader, with the bounded reads each one needs.
#include "xdoc2txt/document_text.h"

#include <QFile>

#include "xdoc2txt/charset_conversion.h"
#include "xdoc2txt/document_kind.h"
#include "xdoc2txt/excel_workbook.h"
#include "xdoc2txt/file_bytes.h"
#include "xdoc2txt/html_text.h"
#include "xdoc2txt/legacy_office.h"
#include "xdoc2txt/mime_text.h"
#include "xdoc2txt/odf_text.h"
#include "xdoc2txt/ooxml_package.h"
#include "xdoc2txt/ooxml_text.h"
#include "xdoc2txt/pdf_text.h"
#include "xdoc2txt/rtf_text.h"
#include "xdoc2txt/xml_reader.h"
#include "xdoc2txt/zip_archive.h"

namespace xdoc2txt {

namespace {

// Enough plain text to fill the output even from UTF-16.
constexpr std::size_t kMaxPlainTextBytes = 3 * kMaxOutputBytes;

// The local name of the first element of xml, "" when there is none.
std::string RootElementName(const std::string& xml) {
    auto reader = XmlReaderOver(xml);
    while (!reader.atEnd())
        if (reader.readNext() == QXmlStreamReader::StartElement)
            return reader.name().toString().toStdString();
    return {};
}

void PackageToText(const std::string& path, TextSink& sink) {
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

void ExtractDocumentText(const std::string& path, TextSink& sink) {
    auto head = ReadFileStart(path, kDetectionHeadBytes);
    if (!head) return;
    std::string extension = LowerExtension(path);
    DocumentKind documentKind = DetectDocumentKind(extension, *head);
    switch (documentKind) {
        case DocumentKind::PlainText:
            if (auto bytes = ReadFileStart(path, kMaxPlainTextBytes))
                sink.Append(DecodeText(*bytes));
            break;
        case DocumentKind::Html:
            if (auto bytes = ReadFileStart(path, kMaxWholeFileBytes)) HtmlToText(*bytes, {}, sink);
            break;
        case DocumentKind::WebArchive:
            if (auto bytes = ReadFileStart(path, kMaxWholeFileBytes))
                MimeToText(*bytes, MimeFileKind::WebArchive, sink);
            break;
        case DocumentKind::Mail:
            if (auto bytes = ReadFileStart(path, kMaxWholeFileBytes))
                MimeToText(*bytes, MimeFileKind::Mail, sink);
            break;
        case DocumentKind::Rtf:
            if (auto bytes = ReadFileStart(path, kMaxWholeFileBytes)) RtfToText(*bytes, sink);
            break;
        case DocumentKind::Pdf:
            PdfToText(path, sink);
            break;
        case DocumentKind::ZipPackage:
            PackageToText(path, sink);
            break;
        case DocumentKind::WinWord2:
            LegacyOfficeToText(path, LegacyOfficeKind::Word, sink);
            break;
        case DocumentKind::WordXml:
        case DocumentKind::ExcelXml: {
            QFile file(QFile::decodeName(QByteArray::fromStdString(path)));
            if (!file.open(QIODevice::ReadOnly)) break;
            if (documentKind == DocumentKind::WordXml) {
                WordXmlToText(&file, sink);
            } else {
                ExcelXmlToText(&file, sink);
            }
            break;
        }
        case DocumentKind::BareBiff:
            ExcelWorkbookToText(path, sink);
            break;
        case DocumentKind::OleCompound: {
            LegacyOfficeKind kind;
            if (LegacyKindOf(path, extension, kind)) LegacyOfficeToText(path, kind, sink);
            break;
        }
        case DocumentKind::NotConverted:
            break;
    }
    sink.BreakLine();
}

}  // namespace xdoc2txt
