#include "fendrik/core/result_sort.h"

#include <gtest/gtest.h>

#include <QStringList>

#include "common/get_field.h"

namespace {

// A ResultLine with the given fields; the name goes into field 7 (offset) where a test
// needs to tell lines of equal keys apart.
QString Line(const QString& hits, const QString& path, const QString& date, const QString& time,
             const QString& size, const QString& tag = QString()) {
    return QStringList{hits, path, date, time, size, "10", "5", tag, "0"}.join(";;");
}

QStringList Sorted(QStringList lines, int key) {
    if (lines.size() > 1) SortResults(lines, key, 0, static_cast<int>(lines.size()) - 1);
    return lines;
}

// Field 7 of every line, which the tests use as the line's name.
QString Tags(const QStringList& lines) {
    QStringList tags;
    for (const QString& line : lines) tags << GetField(line, 7);
    return tags.join(",");
}

QString Field(const QStringList& lines, int field) {
    QStringList values;
    for (const QString& line : lines) values << GetField(line, field);
    return values.join(",");
}

TEST(SortResults, PutsEqualKeysInTheOrderTheStepsGive) {
    const QStringList three{Line("3", "a", "1", "1", "1", "P"), Line("3", "b", "1", "1", "1", "Q"),
                            Line("3", "c", "1", "1", "1", "R")};
    EXPECT_EQ(Tags(Sorted(three, 0)), "R,Q,P");
    QStringList four = three;
    four << Line("3", "d", "1", "1", "1", "S");
    EXPECT_EQ(Tags(Sorted(four, 0)), "R,S,P,Q");
}

TEST(SortResults, MixesEqualAndDifferentKeysAsTheStepsGive) {
    // Worked through the steps by hand: pivot 2 (line C), then both halves.
    const QStringList lines{Line("2", "", "", "", "", "A"), Line("1", "", "", "", "", "B"),
                            Line("2", "", "", "", "", "C"), Line("1", "", "", "", "", "D"),
                            Line("2", "", "", "", "", "E")};
    EXPECT_EQ(Tags(Sorted(lines, 0)), "D,B,E,A,C");
}

TEST(SortResults, LeavesARangeOfOneLineAlone) {
    QStringList lines{Line("5", "x", "", "", "", "A"), Line("1", "y", "", "", "", "B")};
    SortResults(lines, 0, 1, 1);
    EXPECT_EQ(Tags(lines), "A,B");
}

TEST(SortResults, IgnoresARangeOutsideTheList) {
    QStringList lines{Line("5", "", "", "", "", "A"), Line("1", "", "", "", "", "B")};
    SortResults(lines, 0, 0, 2);
    SortResults(lines, 0, -1, 1);
    SortResults(lines, 0, 1, 0);
    EXPECT_EQ(Tags(lines), "A,B");
    QStringList empty;
    SortResults(empty, 0, 0, -1);
    EXPECT_TRUE(empty.isEmpty());
}

TEST(SortResults, SortsOnlyTheGivenRange) {
    QStringList lines{Line("9", "", "", "", "", "A"), Line("3", "", "", "", "", "B"),
                      Line("2", "", "", "", "", "C"), Line("1", "", "", "", "", "D")};
    SortResults(lines, 0, 1, 2);
    EXPECT_EQ(Tags(lines), "A,C,B,D");
}

TEST(SortResults, ComparesNumericKeysAsSignedNumbers) {
    const QStringList lines{Line("10", "", "20240101", "", "2147483648", "A"),
                            Line("9", "", "20231231", "", "100", "B"),
                            Line("100", "", "x", "", "-5", "C"),
                            Line("-1", "", "", "", "abc", "D")};
    EXPECT_EQ(Field(Sorted(lines, 0), 0), "-1,9,10,100");
    // A date that is empty or not a number counts as 0.
    EXPECT_EQ(Tags(Sorted(lines, 2)), "C,D,B,A");
    // A size of 2^31 or more and one that is not a number count as 0.
    EXPECT_EQ(Field(Sorted(lines, 4), 4), "-5,abc,2147483648,100");
}

TEST(SortResults, ComparesTextKeysByUtf16CodeUnits) {
    const QStringList paths{QString::fromUtf8("/d/b"),         QString::fromUtf8("/d/B"),
                            QString::fromUtf8("/d/Ä"),         QString::fromUtf8("/d/"),
                            QString::fromUtf8("/d/a"),         QString::fromUtf8("/d/\uFFFF"),
                            QString::fromUtf8("/d/\U0001F600")};
    QStringList lines;
    for (const QString& path : paths) lines << Line("1", path, "", "", "");
    // Upper case before lower case, the shorter text before a longer one that begins
    // with it, and a character beyond U+FFFF (a surrogate pair, D83D ...) before U+FFFF.
    EXPECT_EQ(Field(Sorted(lines, 1), 1),
              QString::fromUtf8("/d/,/d/B,/d/a,/d/b,/d/Ä,/d/\U0001F600,/d/\uFFFF"));
}

TEST(SortResults, SortsTimeAndTheLaterFieldsAsText) {
    QStringList lines{Line("1", "", "", "90703", "", "100"), Line("1", "", "", "235959", "", "20"),
                      Line("1", "", "", "100000", "", "3")};
    EXPECT_EQ(Field(Sorted(lines, 3), 3), "100000,235959,90703");
    EXPECT_EQ(Field(Sorted(lines, 7), 7), "100,20,3");
}

TEST(SortResults, TreatsAKeyBeyondTheLastFieldAsEmptyEverywhere) {
    const QStringList lines{Line("3", "a", "", "", "", "P"), Line("1", "b", "", "", "", "Q"),
                            Line("2", "c", "", "", "", "R")};
    // All keys are equal, and the lines are still exchanged as for equal keys.
    EXPECT_EQ(Tags(Sorted(lines, 9)), "R,Q,P");
    EXPECT_EQ(Tags(Sorted(lines, 1000)), "R,Q,P");
}

TEST(SortResults, SortsALargeListAscending) {
    QStringList lines;
    unsigned seed = 12345;
    for (int i = 0; i < 5000; ++i) {
        seed = seed * 1103515245u + 12345u;
        lines << Line(QString::number((seed >> 16) % 50), "", "", "", "", QString::number(i));
    }
    const QStringList sorted = Sorted(lines, 0);
    ASSERT_EQ(sorted.size(), 5000);
    for (int i = 1; i < sorted.size(); ++i)
        ASSERT_LE(GetField(sorted[i - 1], 0).toInt(), GetField(sorted[i], 0).toInt());
    QStringList before = lines, after = sorted;
    before.sort();
    after.sort();
    EXPECT_EQ(before, after);  // nothing lost or duplicated
}

TEST(SwapResults, ExchangesTwoLines) {
    QStringList lines{"a", "b", "c"};
    SwapResults(lines, 0, 2);
    EXPECT_EQ(lines, (QStringList{"c", "b", "a"}));
    SwapResults(lines, 1, 1);
    EXPECT_EQ(lines, (QStringList{"c", "b", "a"}));
}

}  // namespace
