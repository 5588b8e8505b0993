#include "fendrik/core/search_engine.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <cstring>

#include "tests/fendrik/every_search_path.h"
#include "tests/fendrik/search_index_fixture.h"

namespace {

// Runs a search for text over the fixture's index and returns the result list.
QStringList Search(SearchState& state, const SearchIndexFixture& index, const QString& text) {
    state.KeywordText = text;
    RunSearch(state, index.programFolder());
    return state.ResultList;
}

QStringList Search(const SearchIndexFixture& index, const QString& text) {
    SearchState state;
    return Search(state, index, text);
}

// The searches whose outcome rests on the matcher run through each of its block searches.
class RunSearchOnEveryPath : public ForcedSearchPath {};
RUN_ON_EVERY_SEARCH_PATH(RunSearch, RunSearchOnEveryPath);

TEST_P(RunSearchOnEveryPath, ListsDocumentsThatHoldEveryKeyword) {
    SearchIndexFixture index;
    index.AddDocument("/d/a.txt", "alpha beta gamma alpha");  // text 22, path 8
    index.AddDocument("/d/b.txt", "alpha only");
    index.AddDocument("/d/c.txt", "beta and ALPHA");
    index.Write();
    EXPECT_EQ(Search(index, "alpha beta"),
              (QStringList{"3;;/d/a.txt;;20130122;;90703;;1234;;22;;8;;0;;0",
                           "2;;/d/c.txt;;20130122;;90703;;1234;;14;;8;;48;;0"}));
}

TEST(RunSearch, FoldsTheKeywordsInWordOrder) {
    SearchIndexFixture index;
    index.Write();
    SearchState state;
    Search(state, index, QString::fromUtf8("  café\u3000カナ  Cafe café "));
    const std::vector<QByteArray> expected{"CAF\xC3\x89", "\xE3\x81\x8B\xE3\x81\xAA", "CAFE",
                                           "CAF\xC3\x89"};
    EXPECT_EQ(state.KeywordList, expected);
}

TEST_P(RunSearchOnEveryPath, TakesTheSmallestFirstHitWithinTheText) {
    SearchIndexFixture index;
    index.AddDocument("/d/x.txt", "one two three two one");
    index.Write();
    const struct {
        const char* text;
        const char* result;
    } cases[] = {
        // ONE first at 0, TWO first at 4: firstHit 0; hits 2 + 2.
        {"two one", "4;;/d/x.txt;;20130122;;90703;;1234;;21;;8;;0;;0"},
        {"three two", "3;;/d/x.txt;;20130122;;90703;;1234;;21;;8;;0;;4"},
    };
    for (const auto& c : cases) EXPECT_EQ(Search(index, c.text), QStringList{c.result}) << c.text;
}

TEST_P(RunSearchOnEveryPath, FindsAKeywordInThePath) {
    SearchIndexFixture index;
    index.AddDocument("/docs/memo.txt", "nothing here");  // textLen 12
    index.AddDocument("/docs/empty.dat", "");             // path only
    index.Write();
    // Only in the path, beyond its first byte: a match with firstHit -1.
    EXPECT_EQ(Search(index, "memo"),
              QStringList{"1;;/docs/memo.txt;;20130122;;90703;;1234;;12;;14;;0;;-1"});
    // At the very first byte of the path: firstHit is textLen.
    EXPECT_EQ(Search(index, "/docs/memo").value(0).section(";;", 8), "12");
    // A document with no text is found by its path; its extension ends the record.
    EXPECT_EQ(Search(index, ".dat"),
              QStringList{"1;;/docs/empty.dat;;20130122;;90703;;1234;;0;;15;;26;;-1"});
    // An occurrence may begin in the text and end in the path.
    EXPECT_EQ(Search(index, "here/docs").size(), 1);
}

TEST_P(RunSearchOnEveryPath, MatchesCaseAndKanaFoldedButNotFullWidthLetters) {
    SearchIndexFixture index;
    index.AddDocument(QString::fromUtf8("/d/ελληνικά.txt"), "Ωραία μέρα, café au lait");
    index.AddDocument("/d/jp.txt", "カタカナとひらがな ＡＢＣ１２３");  // stored as ABC123
    index.Write();
    const struct {
        const char* text;
        qsizetype found;
    } cases[] = {
        {"ΩΡΑΊΑ", 0},  // ί does not fold
        {"ωραία", 1},    {"ΕΛΛΗΝΙΚΆ", 0}, {"ελληνικ", 1}, {"CAFÉ", 1},
        {"かたかな", 1}, {"ヒラガナ", 1}, {"abc123", 1},  {"ＡＢＣ", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Search(index, QString::fromUtf8(c.text)).size(), c.found) << c.text;
}

TEST_P(RunSearchOnEveryPath, CountsARepeatedKeywordTwice) {
    SearchIndexFixture index;
    index.AddDocument("/d/x.txt", "word word");
    index.Write();
    const struct {
        const char* text;
        const char* hits;  // nullptr: not found
    } cases[] = {{"word", "2"}, {"word WORD", "4"}, {"word absent word", nullptr}};
    for (const auto& c : cases) {
        const QStringList results = Search(index, c.text);
        if (!c.hits)
            EXPECT_TRUE(results.isEmpty()) << c.text;
        else
            EXPECT_EQ(results.value(0).section(";;", 0, 0), c.hits) << c.text;
    }
}

TEST_P(RunSearchOnEveryPath, WritesAHitSumBeyondTheNumberRangeAsTheLargestNumber) {
    SearchIndexFixture index;
    index.AddDocument("/d/a.txt", QByteArray(4'999'999, 'a'));  // with the path: 5,000,000 A
    index.Write();
    // 430 times 5,000,000 is more than 2,147,483,647.
    const QString text = QStringList(430, QStringLiteral("a")).join(QLatin1Char(' '));
    EXPECT_EQ(Search(index, text),
              QStringList{"2147483647;;/d/a.txt;;20130122;;90703;;1234;;4999999;;8;;0;;0"});
}

TEST(RunSearch, StopsAfter5000Results) {
    SearchIndexFixture index;
    for (int i = 0; i < 5003; ++i) index.AddDocument(QStringLiteral("/d/%1.txt").arg(i), "hit");
    index.Write();
    const QStringList results = Search(index, "hit");
    ASSERT_EQ(results.size(), 5000);
    EXPECT_TRUE(results.first().startsWith("1;;/d/0.txt;;"));
    EXPECT_TRUE(results.last().startsWith("1;;/d/4999.txt;;"));
}

TEST(RunSearch, FindsNothingWhenTheListIsNotUtf8AfterTheLastLineLookedAt) {
    SearchIndexFixture index;
    for (int i = 0; i < 5001; ++i) index.AddDocument(QStringLiteral("/d/%1.txt").arg(i), "hit");
    index.Write();
    const testing_support::TempProgramFolder& folder = index.folder();
    folder.write("filter/sindexi.dat", folder.read("filter/sindexi.dat") + "/d/\xFF.txt\r\n");
    EXPECT_TRUE(Search(index, "hit").isEmpty());
}

// One document holding "word", already found once by state.
class RunSearchAfterAHit : public ::testing::Test {
protected:
    void SetUp() override {
        index.AddDocument("/d/x.txt", "word");
        index.Write();
        Search(state, index, "word");
        ASSERT_EQ(state.ResultList.size(), 1);
    }

    SearchIndexFixture index;
    SearchState state;
};

TEST_F(RunSearchAfterAHit, LeavesEverythingAsItWasForABlankText) {
    for (const char* blank : {"", "   ", " \t\r\n "}) {
        Search(state, index, QString::fromUtf8(blank));
        EXPECT_EQ(state.ResultList.size(), 1);
        EXPECT_EQ(state.KeywordList, std::vector<QByteArray>{"WORD"});
    }
}

TEST_F(RunSearchAfterAHit, FindsNothingForALoneIdeographicSpace) {
    EXPECT_TRUE(Search(state, index, QString::fromUtf8(" \u3000 ")).isEmpty());
    EXPECT_TRUE(state.KeywordList.empty());
}

TEST_F(RunSearchAfterAHit, GivesNoResultsWithoutUsableIndexFiles) {
    const testing_support::TempProgramFolder& folder = index.folder();
    const QByteArray list = folder.read("filter/sindexi.dat");
    QFile::remove(folder.file("filter/sindexi.dat"));
    EXPECT_TRUE(Search(state, index, "word").isEmpty());
    EXPECT_EQ(state.KeywordList, std::vector<QByteArray>{"WORD"});

    // Not valid UTF-8: no lines.
    folder.write("filter/sindexi.dat", list + "\xFF\r\n");
    EXPECT_TRUE(Search(state, index, "word").isEmpty());

    // A list that exists but cannot be read.
    QFile::remove(folder.file("filter/sindexi.dat"));
    folder.makeFolder("filter/sindexi.dat");
    EXPECT_TRUE(Search(state, index, "word x").isEmpty());
    EXPECT_EQ(state.KeywordList, (std::vector<QByteArray>{"WORD", "X"}));
    QDir(folder.file("filter/sindexi.dat")).removeRecursively();

    folder.write("filter/sindexi.dat", list);
    QFile::remove(folder.file("filter/sindexc.dat"));
    EXPECT_TRUE(Search(state, index, "word").isEmpty());
    // No index is what the files hold: an empty list that is a result of its own, unlike
    // one of an index that a replacement under way kept from being read.
    CommandReplacementWait wait;
    EXPECT_TRUE(RunSearch(state, index.programFolder(), "word", wait));
}

TEST_F(RunSearchAfterAHit, AFifoInThePlaceOfAnIndexFileGivesNoResultsWithoutWaiting) {
    const testing_support::TempProgramFolder& folder = index.folder();
    for (const char* name : {"filter/sindexi.dat", "filter/sindexc.dat"}) {
        const QByteArray kept = folder.read(name);
        QFile::remove(folder.file(name));
        ASSERT_EQ(mkfifo(QFile::encodeName(folder.file(name)).constData(), 0600), 0);
        EXPECT_TRUE(Search(state, index, "word").isEmpty()) << name;
        QFile::remove(folder.file(name));
        folder.write(name, kept);
    }
    EXPECT_EQ(Search(state, index, "word").size(), 1);
}

TEST(RunSearch, NeverMatchesLinesWithoutANumberOrWithNegativeOnes) {
    SearchIndexFixture index;
    index.AddDocument("/d/first.txt", "secret");  // 6 + 12 bytes at 0
    // Lines the index builder never writes: each must not fall back to the bytes of
    // the record before it.
    for (const char* line :
         {"/d/no-fields.txt", "/d/words.txt;;1;;2;;3;;six;;five;;zero",
          "/d/neg-off.txt;;1;;2;;3;;6;;12;;-18", "/d/neg-text.txt;;1;;2;;3;;-6;;12;;0",
          "/d/neg-path.txt;;1;;2;;3;;6;;-1;;0"})
        index.AddRawLine(line);
    index.Write();
    const QStringList results = Search(index, "secret");
    ASSERT_EQ(results.size(), 1);
    EXPECT_TRUE(results.first().startsWith("1;;/d/first.txt;;"));
}

TEST_P(RunSearchOnEveryPath, SearchesOnlyTheBytesBeforeTheEndOfTheStore) {
    SearchIndexFixture index;
    index.AddDocument("/d/first.txt", "tail word");
    // A record that begins inside the store and reaches past its end.
    index.AddRawLine(QStringLiteral("/d/cut.txt;;1;;2;;3;;100;;10;;%1").arg(index.storeSize() - 4));
    index.AddRawLine(
        QStringLiteral("/d/gone.txt;;1;;2;;3;;100;;10;;%1").arg(index.storeSize() + 50));
    index.Write();
    // first.txt, and the cut record by its only four bytes, the end of first.txt's path.
    EXPECT_EQ(Search(index, ".txt"),
              (QStringList{"1;;/d/first.txt;;20130122;;90703;;1234;;9;;12;;0;;-1",
                           "1;;/d/cut.txt;;1;;2;;3;;100;;10;;17;;0"}));
    EXPECT_EQ(Search(index, "word").size(), 1);
}

TEST_P(RunSearchOnEveryPath, KeepsThePathOfARecordLongerThanTheBuffer) {
    SearchIndexFixture index;
    // 4,999,999 bytes of text and a path of 37: the record is 5,000,036 bytes.
    QByteArray text(4'999'999, 'x');
    std::memcpy(text.data(), "START", 5);
    std::memcpy(text.data() + 4'999'990, "TAILWORD", 8);
    index.AddDocument("/d/long-document-name-in-the-path.txt", text);
    index.Write();
    SearchState state;
    EXPECT_EQ(Search(state, index, "start").size(), 1);
    const QStringList byPath = Search(state, index, "long-document");
    ASSERT_EQ(byPath.size(), 1);
    EXPECT_EQ(byPath.first().section(";;", 8), "-1");
    // The path's first byte still reports firstHit at textLen.
    EXPECT_EQ(Search(state, index, "/d/long").value(0).section(";;", 8), "4999999");
}

}  // namespace
