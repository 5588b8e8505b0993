// The reader is chosen by content where the content says so, by extension otherwise.
#include "xdoc2txt/document_kind.h"

#include <gtest/gtest.h>

using xdoc2txt::DetectDocumentKind;
using xdoc2txt::DocumentKind;

TEST(DocumentKind, ContentWinsOverALyingExtension) {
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
    };
    for (const auto& c : cases)
        EXPECT_EQ(DetectDocumentKind(c.extension, c.head), c.kind) << c.extension << " " << c.head;
}

TEST(DocumentKind, FallsBackOnTheExtension) {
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
        {".html", "no tags at the start", DocumentKind::Html},
        {".mht", "From: x\nMIME-Version: 1.0\nContent-Type: text/html\n", DocumentKind::WebArchive},
        {".eml", "From: x\nMIME-Version: 1.0\nContent-Type: multipart/related\n",
         DocumentKind::Mail},
        {".eml", "no headers", DocumentKind::Mail},
        {".rtf", "text without its signature", DocumentKind::PlainText},
        {".doc", "a .doc saved as plain text", DocumentKind::PlainText},
        {".pdf", "damaged", DocumentKind::NotConverted},
        {".docx", "damaged", DocumentKind::NotConverted},
        {".wri", "text", DocumentKind::NotConverted},
        {".jtd", "\xD0\xCF\x11\xE0 not read", DocumentKind::NotConverted},
        {"", "a file without an extension", DocumentKind::PlainText},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DetectDocumentKind(c.extension, c.head), c.kind) << c.extension << " " << c.head;
}

TEST(DocumentKind, TakesTheLowerCasedExtensionOfTheFileName) {
    EXPECT_EQ(xdoc2txt::LowerExtension("/a/b/Report.DOCX"), ".docx");
    EXPECT_EQ(xdoc2txt::LowerExtension("/a.folder/noext"), "");
    EXPECT_EQ(xdoc2txt::LowerExtension("archive.tar.gz"), ".gz");
}
