// Entries of the settings dialog's lists: folder entries and the lists' order.
#include "fendrik/core/entry_lists.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>

namespace {

TEST(EntryForChosenFolder, EndsWithTheSeparatorAndKeepsCase) {
    EXPECT_EQ(EntryForChosenFolder("/home/Ann/Docs"), "/home/Ann/Docs/");
    EXPECT_EQ(EntryForChosenFolder("/home/Ann/Docs/"), "/home/Ann/Docs/");
    EXPECT_EQ(EntryForChosenFolder(QString::fromUtf8("/data/Überblick")),
              QString::fromUtf8("/data/Überblick/"));
    EXPECT_EQ(EntryForChosenFolder("/"), "/");
    EXPECT_EQ(EntryForChosenFolder(""), "");
}

TEST(FitsOnOneLine, RefusesLineBreaks) {
    EXPECT_TRUE(FitsOnOneLine("/a b/c\t/"));
    EXPECT_FALSE(FitsOnOneLine("/a\nb/"));
    EXPECT_FALSE(FitsOnOneLine("/a\rb/"));
}

TEST(CompareEntries, OrdersCodeUnitsWithTheSeparatorRankedAsTheBackslash) {
    struct Case {
        QString first;
        QString second;
        int result;
    };
    const Case cases[] = {
        {"/e/docs/", "/e/docs/", 0},
        {"/e/docs2/", "/e/docs/", -1},     // digits before the separator
        {"/e/docs/", "/e/docs/old/", -1},  // a prefix comes first
        {"/e/docs/", "/e/docsa/", -1},     // the separator before lower-case letters
        {"/e/Docs/", "/e/docs/", -1},      // capitals before lower-case letters
        {"/e/DOCS/", "/e/DOCSA/", 1},      // capitals before the separator
        {"/e/a\\b", "/e/a/b", -1},         // a backslash takes the separator's place
        {"", "/", -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CompareEntries(c.first, c.second), c.result)
            << c.first.toStdString() << " " << c.second.toStdString();
        EXPECT_EQ(CompareEntries(c.second, c.first), -c.result);
    }
}

TEST(CompareEntries, SortsAListAsTheDialogKeepsIt) {
    QStringList entries{"/e/docsa/", "/e/docs/old/", "/e/docs/", "/e/docs2/", "/e/docs/"};
    std::sort(entries.begin(), entries.end(),
              [](const QString& a, const QString& b) { return CompareEntries(a, b) < 0; });
    EXPECT_EQ(entries,
              (QStringList{"/e/docs2/", "/e/docs/", "/e/docs/", "/e/docs/old/", "/e/docsa/"}));
}

}  // namespace
