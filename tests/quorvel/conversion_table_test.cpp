// Which documents go to the converter.
#include "quorvel/conversion_table.h"

#include <gtest/gtest.h>

namespace {

// The order is checked as well as the set, and the size assert keeps the count in the test name in
// step with the list.
TEST(ConversionTable, HoldsTheFortyOneExtensionsInOrder) {
    const QStringList expected = {".sxw", ".sxc",  ".sxi",  ".sxd",  ".odt",  ".ods",  ".odp",
                                  ".odg", ".docx", ".docm", ".xlsx", ".xlsm", ".pptx", ".pptm",
                                  ".doc", ".xls",  ".ppt",  ".rtf",  ".jaw",  ".jtw",  ".jbw",
                                  ".juw", ".jfw",  ".jvw",  ".jtd",  ".jtt",  ".oas",  ".oa2",
                                  ".oa3", ".bun",  ".wj2",  ".wj3",  ".wk3",  ".wk4",  ".123",
                                  ".wri", ".pdf",  ".mht",  ".html", ".eml",  ".txt"};
    ASSERT_EQ(expected.size(), 41);
    EXPECT_EQ(ConvertedExtensions(), expected);
}

// Only the part after the last dot of the file name counts, lower-cased. A dot in a folder name, a
// trailing dot or a later .gz gives no match. A name that is only .txt matches. .htm is absent
// although .html is present.
TEST(ConversionTable, DecidesByTheLowerCasedExtensionOfTheFileName) {
    const struct {
        const char* path;
        bool converted;
    } cases[] = {
        {"/d/a.pdf", true},     {"/d/A.PDF", true},  {"/d/b.Html", true},
        {"/d/c.htm", false},    {"/d/d.123", true},  {"/d/e.tar.txt", true},
        {"/d/f.txt.gz", false}, {"/d/noext", false}, {"/d.txt/noext", false},
        {"/d/.txt", true},      {"/d/g.", false},    {"/d/h.docx", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsConvertedDocument(QString::fromUtf8(c.path)), c.converted) << c.path;
}

}  // namespace
