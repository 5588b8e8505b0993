// Which documents go to the converter.
#include "quorvel/conversion_table.h"

#include <gtest/gtest.h>

namespace {

TEST(ConversionTable, HoldsTheFortyOneExtensionsInOrder) {
    const QStringList& table = ConvertedExtensions();
    ASSERT_EQ(table.size(), 41);
    EXPECT_EQ(table.first(), QStringLiteral(".sxw"));
    EXPECT_EQ(table.indexOf(QStringLiteral(".docx")), 8);
    EXPECT_EQ(table.indexOf(QStringLiteral(".doc")), 14);
    EXPECT_EQ(table.indexOf(QStringLiteral(".jaw")), 18);
    EXPECT_EQ(table.indexOf(QStringLiteral(".oas")), 26);
    EXPECT_EQ(table.indexOf(QStringLiteral(".wj2")), 30);
    EXPECT_EQ(table.indexOf(QStringLiteral(".pdf")), 36);
    EXPECT_EQ(table.last(), QStringLiteral(".txt"));
    QStringList copy = table;
    EXPECT_EQ(copy.removeDuplicates(), 0);
}

TEST(ConversionTable, DecidesByTheLowerCasedExtensionOfTheFileName) {
    const struct {
        const char* path;
        bool converted;
    } cases[] = {
        {"/d/a.pdf", true},       {"/d/A.PDF", true},        {"/d/b.Html", true},
        {"/d/c.htm", false},      {"/d/d.123", true},        {"/d/e.tar.txt", true},
        {"/d/f.txt.gz", false},   {"/d/noext", false},       {"/d.txt/noext", false},
        {"/d/.txt", true},        {"/d/g.", false},          {"/d/h.docx", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsConvertedDocument(QString::fromUtf8(c.path)), c.converted) << c.path;
}

}  // namespace
