// The reader is chosen by content where the content says so, by extension otherwise.
#include "xdoc2txt/document_kind.h"

#include <gtest/gtest.h>

using xdoc2txt::DetectDocumentKind;
using xdoc2txt::DocumentKind;

// Each case pairs an extension with the first bytes of a file, and a signature in those bytes
// decides the kind even when the extension names another format. A byte order mark and spaces may
// come before "{\rtf1", and "%PDF" is still found after a line of junk or without its dash. After
// the bytes DB A5, the format byte 0x2D or 0x21 gives WinWord2, while 0x65 gives NotConverted.
TEST(DocumentKind, ContentWinsOverALyingExtension) {
    // The extension is written as the cases give it, lower case with its dot. The head holds raw
    // bytes; where they contain zeros it is built with an explicit length, since a literal would
    // stop at the first zero.
    struct Case {
        std::string extension, head;
        DocumentKind kind;
    } cases[] = {
        {".doc", "{\\rtf1\\ansi x}", DocumentKind::Rtf},
        {".doc", "\xEF\xBB\xBF  {\\rtf1 x}", DocumentKind::Rtf},
        {".doc", "<html><body>x</body></html>", DocumentKind::Html},
        {".xls", "\n<!DOCTYPE HTML PUBLIC>", DocumentKind::Html},
        {".doc", "MIME-Version: 1.0\nContent-Type: multipart/related; boundary=b\n",
         DocumentKind::WebArchive},
        {".txt", "%PDF-1.7\n", DocumentKind::Pdf},
        {".doc", "PK\x03\x04rest", DocumentKind::ZipPackage},
        {".docx", "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", DocumentKind::OleCompound},
        {".pdf", "junk before\n%PDF-1.4", DocumentKind::Pdf},
        // A header without its dash, as some writers have it: the PDF library reads such files.
        {".pdf", "%PDF1.4\n%\xE2\xE3\xCF\xD3\n", DocumentKind::Pdf},
        {".pdf", "junk before\r\n%PDF1.7", DocumentKind::Pdf},
        // Word for Windows 2 (format number 45) and 1 (33); an unknown number is no Word file.
        {".doc", std::string("\xDB\xA5\x2D\0", 4) + std::string(0x40, '\0'),
         DocumentKind::WinWord2},
        {".doc", std::string("\xDB\xA5\x21\0", 4) + std::string(0x40, '\0'),
         DocumentKind::WinWord2},
        {".doc", std::string("\xDB\xA5\x65\0", 4) + std::string(0x40, '\0'),
         DocumentKind::NotConverted},
        {".doc",
         "<?xml version=\"1.0\"?>\n<?mso-application progid=\"Word.Document\"?>\n"
         "<w:wordDocument>",
         DocumentKind::WordXml},
        {".xml", "<?xml version='1.0'?><?mso-application progid='Word.Document'?><pkg:package>",
         DocumentKind::WordXml},
        {".doc", "<?xml version=\"1.0\"?><w:wordDocument xmlns:w=\"x\">", DocumentKind::WordXml},
        {".xls", "<?xml version=\"1.0\"?>\n<?mso-application progid=\"Excel.Sheet\"?>\n<Workbook>",
         DocumentKind::ExcelXml},
        // Excel 2 to 4 files are bare BIFF records, beginning with their header record.
        {".xls", std::string("\x09\x04\x06\0\0\0\x10\0\0\0", 10), DocumentKind::BareBiff},
        {".xls", std::string("\x09\x00\x04\0\x02\0\x10\0", 8), DocumentKind::BareBiff},
        // Markup in a file named as a binary office document is a page, also a fragment,
        // also after a long comment or in UTF-16.
        {".doc", "<div><p>x</p></div>", DocumentKind::Html},
        {".xls", "<table><tr><td>1</td></tr></table>", DocumentKind::Html},
        {".doc", "<!-- " + std::string(2000, 'x') + " --><html><body>x", DocumentKind::Html},
        {".doc", std::string("\xFF\xFE<\0p\0>\0x\0<\0/\0p\0>\0", 16), DocumentKind::Html},
    };
    // EXPECT rather than ASSERT, so every case runs and each failure names its extension and head.
    for (const auto& c : cases)
        EXPECT_EQ(DetectDocumentKind(c.extension, c.head), c.kind) << c.extension << " " << c.head;
}

// Without a signature the extension decides, and several cases differ from those above only in it.
// The bytes 09 04 06 00 are BareBiff under ".xls" but NotConverted under ".txt", and "%PDF1.4" is
// Pdf in a ".pdf" file but PlainText in a ".txt" one. Under ".txt", "bin\0ary" is NotConverted
// while a longer sentence with one zero byte stays PlainText.
TEST(DocumentKind, FallsBackOnTheExtension) {
    // The same layout as the previous test's cases, kept separate so each test reads on its own.
    struct Case {
        std::string extension, head;
        DocumentKind kind;
    } cases[] = {
        {".txt", "<html> in a text file stays text", DocumentKind::PlainText},
        {".txt", "From: a\nContent-Type: text/plain\n", DocumentKind::PlainText},
        {".txt", "text that mentions %PDF-1.4 later", DocumentKind::PlainText},
        {".txt", std::string("bin\0ary", 7), DocumentKind::NotConverted},
        {".txt", std::string("\0\0\xFE\xFF\0\0\0h\0\0\0i", 12), DocumentKind::PlainText},
        {"", std::string("\0\0\xFE\xFF\0\0\0h\0\0\0i", 12), DocumentKind::PlainText},
        {".txt", std::string("a text with a stray\0zero byte among its words", 46),
         DocumentKind::PlainText},
        {".txt", "\x1b$)C\x0eGQ19\x0f \x0eGQ19\x0f \x0eGQ19\x0f", DocumentKind::PlainText},
        {".txt", std::string(1024, '\0') + "text after the zero bytes that pad the start",
         DocumentKind::PlainText},
        {".txt", std::string("h\0\0\0i\0\0\0 \0\0\0t\0\0\0h\0\0\0e\0\0\0r\0\0\0e\0\0\0", 32),
         DocumentKind::PlainText},
        {".txt", std::string("\x09\x04\x06\0\0\0\x10\0\0\0", 10), DocumentKind::NotConverted},
        {".html", "no tags at the start", DocumentKind::Html},
        {".mht", "From: x\nMIME-Version: 1.0\nContent-Type: text/html\n", DocumentKind::WebArchive},
        {".eml", "From: x\nMIME-Version: 1.0\nContent-Type: multipart/related\n",
         DocumentKind::Mail},
        {".eml", "no headers", DocumentKind::Mail},
        {".rtf", "text without its signature", DocumentKind::PlainText},
        {".doc", "a .doc saved as plain text", DocumentKind::PlainText},
        {".doc", "plain text where a < b and c > d", DocumentKind::PlainText},
        {".txt", "<div><p>markup in a text file stays text</p></div>", DocumentKind::PlainText},
        {".xml", "<?xml version=\"1.0\"?><other>", DocumentKind::PlainText},
        {".pdf", "damaged", DocumentKind::NotConverted},
        {".pdf", "a note on %PDF files", DocumentKind::NotConverted},
        {".txt", "%PDF1.4 is how the header should not be written", DocumentKind::PlainText},
        {".docx", "damaged", DocumentKind::NotConverted},
        {".wri", "text", DocumentKind::NotConverted},
        {".jtd", "\xD0\xCF\x11\xE0 not read", DocumentKind::NotConverted},
        {"", "a file without an extension", DocumentKind::PlainText},
    };
    // Every case is checked, and the message shows the extension and head of the case that failed.
    for (const auto& c : cases)
        EXPECT_EQ(DetectDocumentKind(c.extension, c.head), c.kind) << c.extension << " " << c.head;
}

// LowerExtension takes the suffix from the last dot, lower-cases it and keeps the dot, so
// "Report.DOCX" gives ".docx".
TEST(DocumentKind, TakesTheLowerCasedExtensionOfTheFileName) {
    EXPECT_EQ(xdoc2txt::LowerExtension("/a/b/Report.DOCX"), ".docx");
    // A dot that appears only in a folder name gives no extension.
    EXPECT_EQ(xdoc2txt::LowerExtension("/a.folder/noext"), "");
    // Only the final suffix counts, so "archive.tar.gz" gives ".gz" and not ".tar.gz".
    EXPECT_EQ(xdoc2txt::LowerExtension("archive.tar.gz"), ".gz");
}
