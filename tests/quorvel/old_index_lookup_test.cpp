// Finding a document's line in the previous index list: exact entries only, forward
// from the last match first, then backward.
#include "quorvel/old_index_lookup.h"

#include <gtest/gtest.h>

#include <algorithm>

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

// The rule the lookup must give, looked up line by line as the scan does.
class ScanningLookup {
public:
    explicit ScanningLookup(const QStringList& lines) : lines_(lines) {}
    qsizetype Find(const QString& entry) {
        for (qsizetype i = start_; i < lines_.size(); ++i)
            if (OldIndexLookup::Describes(lines_[i], entry)) return start_ = i;
        for (qsizetype i = std::min(start_, lines_.size()) - 1; i >= 0; --i)
            if (OldIndexLookup::Describes(lines_[i], entry)) return start_ = i;
        return -1;
    }

private:
    const QStringList& lines_;
    qsizetype start_ = 0;
};

TEST(OldIndexLookup, FindsWhatALineByLineScanFinds) {
    // Duplicates, lines with more or fewer separators, paths with one ";" or ending
    // with ";", an entry that is a leading part of a line's first fields.
    const QStringList lines = {Line("/a;;1;;1;;1"),
                               Line("/b;;1;;1;;1"),
                               Line("/a;;1;;1;;1"),
                               Line("/c;x;;1;;1;;1"),
                               Line("/d;;;1;;1;;1"),
                               Line("/d;;;;1;;1;;1"),
                               Line("/e;;1;;1;;10"),
                               QStringLiteral("/f;;1;;1;;1"),
                               QStringLiteral("/g;;1;;1"),
                               Line("/b;;1;;1;;1"),
                               QStringLiteral("/h;;1;;1;;1;;"),
                               Line("/a;;1;;1;;1;;x"),
                               Line(QStringLiteral("/\u65e5;;1;;1;;1")),
                               QString()};
    const QStringList entries = {"/a;;1;;1;;1",
                                 "/b;;1;;1;;1",
                                 "/c;x;;1;;1;;1",
                                 "/d;;;1;;1;;1",
                                 "/d;;;;1;;1;;1",
                                 "/d;;1;;1;;1",
                                 "/d;",
                                 "/e;;1;;1;;1",
                                 "/e;;1;;1;;10",
                                 "/f;;1;;1;;1",
                                 "/g;;1;;1",
                                 "/h;;1;;1;;1",
                                 "/a;;1;;1;;1;;x",
                                 "/a;;1;;1",
                                 "/\u65e5;;1;;1;;1",
                                 "/z;;1;;1;;1",
                                 ""};
    OldIndexLookup lookup(lines);
    ScanningLookup scan(lines);
    // A fixed pseudo-random order of lookups, so that the scan start moves both ways.
    unsigned state = 12345;
    for (int n = 0; n < 2000; ++n) {
        state = state * 1103515245u + 12345u;
        const QString& entry = entries[static_cast<qsizetype>((state >> 16) % entries.size())];
        ASSERT_EQ(lookup.Find(entry), scan.Find(entry)) << n << " " << entry.toStdString();
    }
}

TEST(OldIndexLookup, EmptyListNeverMatches) {
    const QStringList lines;
    OldIndexLookup lookup(lines);
    EXPECT_EQ(lookup.Find(QStringLiteral("/a;;1;;1;;1")), -1);
}

}  // namespace
