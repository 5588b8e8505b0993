// Finding a document's line in the previous index list: exact entries only, forward
// from the last match first, then backward.
#include "quorvel/old_index_lookup.h"

#include <gtest/gtest.h>

namespace {

QString Line(const QString& entry) { return entry + QStringLiteral(";;10;;12;;0"); }

TEST(OldIndexLookup, DescribesOnlyTheSameFourFields) {
    const QString entry = QStringLiteral("/b/memo.txt;;20130105;;90703;;100");
    const struct {
        QString line;
        bool describes;
    } cases[] = {
        {QStringLiteral("/b/memo.txt;;20130105;;90703;;100;;5;;11;;0"), true},
        // a size of 100 is a leading part of 1000: the document was written again
        {QStringLiteral("/b/memo.txt;;20130105;;90703;;1000;;5;;11;;0"), false},
        // the path stands inside another path
        {QStringLiteral("/x/b/memo.txt;;20130105;;90703;;100;;5;;11;;0"), false},
        {QStringLiteral("/b/memo.txt;;20130105;;90704;;100;;5;;11;;0"), false},
        {QStringLiteral("/b/memo.txt;;20130105;;90703;;100"), false},
        {QString(), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OldIndexLookup::Describes(c.line, entry), c.describes) << c.line.toStdString();
}

TEST(OldIndexLookup, PathThatIsALeadingPartOfAnotherNeverMatchesIt) {
    const QStringList lines = {Line(QStringLiteral("/d/memo.txt.bak;;20130105;;90703;;4"))};
    OldIndexLookup lookup(lines);
    EXPECT_EQ(lookup.Find(QStringLiteral("/d/memo.txt;;20130105;;90703;;4")), -1);
}

TEST(OldIndexLookup, ScansForwardFromTheLastMatchThenBackward) {
    const QStringList lines = {Line(QStringLiteral("/a;;1;;1;;1")), Line(QStringLiteral("/b;;1;;1;;1")),
                               Line(QStringLiteral("/c;;1;;1;;1")), Line(QStringLiteral("/b;;1;;1;;1"))};
    OldIndexLookup lookup(lines);
    EXPECT_EQ(lookup.Find(QStringLiteral("/c;;1;;1;;1")), 2);
    // Forward from 2 finds the second /b before the first one.
    EXPECT_EQ(lookup.Find(QStringLiteral("/b;;1;;1;;1")), 3);
    // Not found forward from 3: backward from 2 down to 0.
    EXPECT_EQ(lookup.Find(QStringLiteral("/a;;1;;1;;1")), 0);
    EXPECT_EQ(lookup.Find(QStringLiteral("/b;;1;;1;;1")), 1);
    // A miss keeps the scan start.
    EXPECT_EQ(lookup.Find(QStringLiteral("/z;;1;;1;;1")), -1);
    EXPECT_EQ(lookup.Find(QStringLiteral("/b;;1;;1;;1")), 1);
}

TEST(OldIndexLookup, EmptyListNeverMatches) {
    const QStringList lines;
    OldIndexLookup lookup(lines);
    EXPECT_EQ(lookup.Find(QStringLiteral("/a;;1;;1;;1")), -1);
}

}  // namespace
