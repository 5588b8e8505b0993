// Signatures of the formats the converter reads, and the extensions it leaves alone.
#include "xdoc2txt/document_kind.h"

#include <algorithm>

#include "xdoc2txt/ascii_case.h"
#include "xdoc2txt/biff_records.h"
#include "xdoc2txt/charset_conversion.h"

namespace xdoc2txt {

namespace {

bool IsOneOf(std::string_view extension, std::initializer_list<std::string_view> list) {
    return std::find(list.begin(), list.end(), extension) != list.end();
}

// Word-processor formats of the index builder's table that no Linux tool reads.
bool IsNotConvertedExtension(std::string_view e) {
    return IsOneOf(e, {".jaw", ".jtw", ".jbw", ".juw", ".jfw", ".jvw", ".jtd", ".jtt", ".oas",
                       ".oa2", ".oa3", ".bun", ".wj2", ".wj3", ".wk3", ".wk4", ".123", ".wri"});
}

// The head without a UTF-8 byte-order mark and leading white space.
std::string_view SkipMarkAndSpace(std::string_view head) {
    if (head.starts_with("\xEF\xBB\xBF")) head.remove_prefix(3);
    while (!head.empty() &&
           (head[0] == ' ' || head[0] == '\t' || head[0] == '\r' || head[0] == '\n'))
        head.remove_prefix(1);
    return head;
}

bool LooksLikeHtml(std::string_view head) {
    std::string start = LowerAscii(SkipMarkAndSpace(head).substr(0, 1024));
    for (std::string_view tag : {"<!doctype html", "<html", "<head", "<body", "<meta", "<title"})
        if (start.starts_with(tag)) return true;
    // A comment or an XML declaration before the page proper.
    if ((start.starts_with("<!--") || start.starts_with("<?xml")) &&
        start.find("<html") != std::string::npos)
        return true;
    return false;
}

// Word for Windows 1 and 2 files begin with their identifier A5DB and a format number
// of 33 to 45 (Word 6 and later are OLE compound files).
bool LooksLikeWinWord2(std::string_view head) {
    if (head.size() < 0x40 || !head.starts_with("\xDB\xA5")) return false;
    unsigned char low = static_cast<unsigned char>(head[2]);
    unsigned char high = static_cast<unsigned char>(head[3]);
    return high == 0 && low >= 33 && low <= 45;
}

// Office's XML formats name their application in a processing instruction at the start
// (progid="Word.Document", "Excel.Sheet"); Word 2003 XML may also just begin with its
// root element. progid and root are lower case.
bool NamesOfficeApplication(std::string_view head, std::string_view progid, std::string_view root) {
    std::string_view start = SkipMarkAndSpace(head);
    if (!start.starts_with("<?xml")) return false;
    std::string lower = LowerAscii(start.substr(0, 2048));
    for (char& c : lower)
        if (c == '\'') c = '"';
    return lower.find("progid=\"" + std::string(progid) + "\"") != std::string::npos ||
           (!root.empty() && lower.find(root) != std::string::npos);
}

// A file named as a binary office document that holds text with HTML tags in it: a page
// saved under that name by the office program itself or by another one, perhaps only a
// fragment, perhaps in UTF-16. Such a name never stands for markup meant to be read.
bool HoldsHtmlTags(std::string_view head) {
    std::string text = LowerAscii(LooksLikeWideText(head) ? DecodeText(head) : std::string(head));
    for (std::string_view tag :
         {"<html", "<body", "<p>", "<p ", "<div", "<table", "<br", "<span", "<font", "<style",
          "<h1", "<h2", "<h3", "<td", "<li>", "<a href"}) {
        if (text.find(tag) != std::string::npos) return true;
    }
    return false;
}

// A MIME file begins with header lines ("Name: value") and declares its content type.
bool LooksLikeMime(std::string_view head) {
    std::string_view start = SkipMarkAndSpace(head);
    std::size_t colon = start.find(':');
    std::size_t lineEnd = start.find('\n');
    if (colon == std::string_view::npos || colon == 0 || colon > lineEnd) return false;
    for (char c : start.substr(0, colon))
        if (c <= ' ' || c > '~') return false;
    std::string lower = LowerAscii(start);
    return lower.find("content-type:") != std::string::npos ||
           lower.find("mime-version:") != std::string::npos;
}

// "%PDF-1.4", or "%PDF1.4" without its dash as some writers have it, which the PDF
// library reads all the same.
bool HasPdfHeader(std::string_view bytes) {
    if (bytes.find("%PDF-") != std::string_view::npos) return true;
    for (std::size_t at = bytes.find("%PDF"); at != std::string_view::npos;
         at = bytes.find("%PDF", at + 1)) {
        if (at + 4 < bytes.size() && bytes[at + 4] >= '1' && bytes[at + 4] <= '9') return true;
    }
    return false;
}

bool LooksLikeMultipartRelated(std::string_view head) {
    return LowerAscii(head).find("multipart/related") != std::string::npos;
}

// Text has few control characters (UTF-16 and UTF-32 aside). A few zero bytes, which
// editors and broken tools leave in texts, count as controls; binary files have many.
// Escape, shift-out and shift-in switch the character sets of ISO-2022 texts. Zero bytes
// that pad the start are no part of the text.
bool LooksLikeText(std::string_view head) {
    head = WithoutZeroPadding(head);
    if (LooksLikeWideText(head)) return true;
    std::size_t controls = 0;
    for (char ch : head) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != 0x1B &&
            c != 0x0E && c != 0x0F)
            ++controls;
    }
    return controls * 20 <= head.size();
}

}  // namespace

std::string LowerExtension(std::string_view path) {
    std::size_t slash = path.rfind('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    std::size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string() : LowerAscii(name.substr(dot));
}

DocumentKind DetectDocumentKind(std::string_view extension, std::string_view head) {
    // Signatures that nothing else carries.
    // A PDF may have a few bytes before its header; a text that merely mentions one may not.
    if (head.starts_with("%PDF-") || (extension == ".pdf" && HasPdfHeader(head.substr(0, 1024))))
        return DocumentKind::Pdf;
    if (head.starts_with("PK\x03\x04")) return DocumentKind::ZipPackage;
    if (head.starts_with("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")) return DocumentKind::OleCompound;
    if (SkipMarkAndSpace(head).starts_with("{\\rtf")) return DocumentKind::Rtf;
    if (LooksLikeWinWord2(head)) return DocumentKind::WinWord2;
    if (NamesOfficeApplication(head, "word.document", "<w:worddocument"))
        return DocumentKind::WordXml;
    if (NamesOfficeApplication(head, "excel.sheet", "")) return DocumentKind::ExcelXml;
    if (IsOneOf(extension, {".xls", ".xlw"}) && StartsWithBiffHeader(head))
        return DocumentKind::BareBiff;
    if (IsNotConvertedExtension(extension)) return DocumentKind::NotConverted;
    if (extension == ".txt")
        return LooksLikeText(head) ? DocumentKind::PlainText : DocumentKind::NotConverted;

    if (LooksLikeMime(head)) {
        if (IsOneOf(extension, {".mht", ".mhtml"})) return DocumentKind::WebArchive;
        if (extension == ".eml") return DocumentKind::Mail;
        return LooksLikeMultipartRelated(head) ? DocumentKind::WebArchive : DocumentKind::Mail;
    }
    if (LooksLikeHtml(head)) return DocumentKind::Html;
    if (IsOneOf(extension, {".doc", ".xls", ".ppt"}) && LooksLikeText(head) && HoldsHtmlTags(head))
        return DocumentKind::Html;

    if (IsOneOf(extension, {".html", ".htm", ".xhtml"})) return DocumentKind::Html;
    if (IsOneOf(extension, {".mht", ".mhtml"})) return DocumentKind::WebArchive;
    if (extension == ".eml") return DocumentKind::Mail;
    // Binary formats without their signature are damaged: nothing to read. Anything else
    // that holds text (a .doc saved as plain text, a source file) is read as text.
    if (IsOneOf(extension, {".pdf", ".docx", ".docm", ".xlsx", ".xlsm", ".pptx", ".pptm", ".odt",
                            ".ods", ".odp", ".odg", ".sxw", ".sxc", ".sxi", ".sxd"}))
        return DocumentKind::NotConverted;
    return LooksLikeText(head) ? DocumentKind::PlainText : DocumentKind::NotConverted;
}

}  // namespace xdoc2txt
