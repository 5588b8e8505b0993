// The result page, byte for byte, over an index written by the index builder's own
// code: highlights in name, path and snippet, the snippet's start, size and date texts,
// numbering and NUM values, records the stores do not hold, a missing store, escaping,
// and that reading only near the snippet gives what reading the whole text gives.
#include "fendrik/core/result_page.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include "common/get_field.h"
#include "fendrik/core/highlight_scan.h"
#include "tests/fendrik/index_fixture.h"
#include "tests/fendrik/page_test_support.h"

using namespace page_testing;

namespace {

const QString kHiragana = QString::fromUtf8("\xE3\x81\x8B\xE3\x81\xAA");  // "kana"
const QString kKatakana = QString::fromUtf8("\xE3\x82\xAB\xE3\x83\x8A");  // the same in katakana

// Wraps text in the keyword span the page puts around a highlight; the expected pages below are
// built by calling it around each hit the scan should mark.
QString Mark(const QString& text) { return "<span class=\"keyword\">" + text + "</span>"; }

// Builds the six lines of one entry in the order the page writes them: number is the shown
// position, which carries on across pages, and num goes into both the OPEN and SAVE links. The
// default date is the shown form of the fixture's date field "20130122".
QStringList Entry(int number, int num, const QString& name, const QString& hits,
                  const QString& snippet, const QString& path, const QString& size,
                  const QString& date = "2013/01/22") {
    const QString n = QString::number(num);
    return {
        QString::number(number) + ".&nbsp; &nbsp; <A href=main.html?COM=OPEN&NUM=" + n + ">" +
            name + "</A>&nbsp; &nbsp; ",
        "<FONT SIZE=\"-1\"><A href=main.html?COM=SAVE&NUM=" + n +
            ">(SAVE)</A></FONT>&nbsp; &nbsp; &nbsp; &nbsp; ",
        "<FONT color=#008000 SIZE=\"-1\">&nbsp;&nbsp;Hit Count:" + hits + " </FONT> <BR>",
        "<DIV class=\"ctby\">&nbsp;<FONT SIZE=\"-1\">" + snippet + "</FONT></DIV>",
        "<FONT color=#008000 SIZE=\"-2\">&nbsp;" + path + "<BR>",
        size + "&nbsp;&nbsp;-&nbsp;&nbsp;" + date + " </FONT><P>",
    };
}

// The whole expected file: ResultHead, then BODY, the entries and the closing tags. As the
// contains checks below show, each line ends in CRLF.
QByteArray ResultPage(const QStringList& entries) {
    return PageFile(ResultHead() + QStringList{"<BODY>"} + entries +
                    QStringList{"</BODY>", "</HTML>"});
}

class ResultPageTest : public ::testing::Test {
protected:
    // Sizes are chosen to test the size text: 999 gives "999B", 1000 gives "1000B", 1001 gives
    // "1kB", 1,000,000 gives "1000kB" and 1,000,001 gives "1MB". A unit changes only once the
    // value goes past 1000 of the smaller one.
    ResultPageTest() {
        // Each Add returns the index list line for its record, which ResultLine wraps with a hit
        // count and a firstHit. The fields of that line are path, date, time, size, text length,
        // path length and offset, in that order.
        IndexFixture index(folder.folder.filter());
        abc = index.Add("/docs/ABC.txt", "xABCx", 999);
        pathOnly = index.Add("/docs/AB", "", 1000);
        mixedCase = index.Add("/docs/aBc.doc", "see aBc here", 1001);
        kana = index.Add("/docs/" + kHiragana + ".txt", (kKatakana + " and " + kHiragana).toUtf8(),
                         1'000'000);
        markup = index.Add("/docs/<script>&.txt", "a<b>&c", 1'000'001);
        // 300 digits with letters at 50 and 100, so that a snippet's start can be read off the
        // page.
        QByteArray digits;
        for (int i = 0; i < 30; ++i) digits += "0123456789";
        digits[50] = 'F';
        digits[100] = 'H';
        longText = index.Add("/docs/long.txt", digits, 5);
        shortTail = index.Add("/docs/tail.txt", "xAB", 5);
        index.Finish();
        state.SortKey = 1;  // lists ResultList from its start
    }

    // Only fills the state as a search would leave it; no search runs. KeywordList keeps the typed
    // order, and the hit count and firstHit shown come straight from the ResultLine arguments.
    void Search(std::initializer_list<const char*> typed, const QStringList& results) {
        state.KeywordList.clear();
        for (const char* word : typed) state.KeywordList.push_back(Fold(word));
        state.ResultList = results;
    }

    QByteArray Written() {
        // EXPECT rather than ASSERT, so the page file is still read and compared after a failed
        // write.
        EXPECT_EQ(WriteResultPage(state, folder.pages, wait), kPageWritten);
        return folder.Page("main.html");
    }

    PageFolder folder;
    SearchState state;
    CommandReplacementWait wait;
    QString abc, pathOnly, mixedCase, kana, markup, longText, shortTail;
};

// "AB" is marked first; the "BC" that overlaps it is not tried again, so "C" stays plain. The
// count "2" comes from the ResultLine, not from the scan.
TEST_F(ResultPageTest, SecondKeywordIsNotTriedInsideTheFirstHighlight) {
    Search({"AB", "BC"}, {ResultLine(2, abc, 1)});
    const QString name = Mark("AB") + "C.txt";
    EXPECT_EQ(Written(),
              ResultPage(Entry(1, 0, name, "2", "x" + Mark("AB") + "Cx", "/docs/" + name, "999B")));
}

// "A" is listed before "AB", so only "A" is marked and "B" is left plain. A firstHit of -1 with an
// empty text gives an empty snippet.
TEST_F(ResultPageTest, FirstKeywordInListOrderWinsAndAPathOnlyDocumentHasAnEmptySnippet) {
    Search({"A", "AB"}, {ResultLine(1, pathOnly, -1)});
    const QString name = Mark("A") + "B";
    EXPECT_EQ(Written(), ResultPage(Entry(1, 0, name, "1", "", "/docs/" + name, "1000B")));
}

TEST_F(ResultPageTest, LowerCaseKeywordHighlightsTheDocumentsOwnCase) {
    // The keyword is folded to upper case, yet the page marks the bytes as the document wrote
    // them, "aBc".
    Search({"abc"}, {ResultLine(2, mixedCase, 4)});
    const QString name = Mark("aBc") + ".doc";
    EXPECT_EQ(Written(), ResultPage(Entry(1, 0, name, "2", "see " + Mark("aBc") + " here",
                                          "/docs/" + name, "1kB")));
}

TEST_F(ResultPageTest, KatakanaKeywordHighlightsBothScriptsAsWritten) {
    Search({"\xE3\x82\xAB\xE3\x83\x8A"}, {ResultLine(3, kana, 0)});
    const QString name = Mark(kHiragana) + ".txt";
    EXPECT_EQ(Written(),
              ResultPage(Entry(1, 0, name, "3", Mark(kKatakana) + " and " + Mark(kHiragana),
                               "/docs/" + name, "1000kB")));
}

// In the name and path, < > & become entities. In the snippet, "a<b>&c" shows as "a b &amp;c":
// each angle bracket turns into a space and only & becomes an entity.
TEST_F(ResultPageTest, NamesPathsAndSnippetsAreEscaped) {
    Search({"txt"}, {ResultLine(1, markup, -1)});
    const QString name = "&lt;script&gt;&amp;." + Mark("txt");
    EXPECT_EQ(Written(), ResultPage(Entry(1, 0, name, "1", "a b &amp;c", "/docs/" + name, "1MB")));
}

// The snippet starts 49 bytes before firstHit, floored at 0, and is 152 bytes long. A firstHit of
// -1 starts at 0, 50 starts at 1, and 100 starts at 51.
TEST_F(ResultPageTest, SnippetStartsFortyNineBytesBeforeTheFirstHit) {
    Search({"q"}, {ResultLine(1, longText, -1), ResultLine(1, longText, 50),
                   ResultLine(1, longText, 100)});
    QByteArray digits;
    for (int i = 0; i < 30; ++i) digits += "0123456789";
    digits[50] = 'F';
    digits[100] = 'H';
    QStringList entries;
    const int firstHits[] = {-1, 50, 100};
    const int starts[] = {0, 1, 51};
    for (int i = 0; i < 3; ++i) {
        QStringList entry =
            Entry(i + 1, i, "long.txt", "1", QString::fromUtf8(digits.mid(starts[i], 152)),
                  "/docs/long.txt", "5B");
        entries += entry;
        // Field 8 of a result line is firstHit, as ResultLine set it.
        EXPECT_EQ(GetField(state.ResultList[i], 8).toInt(), firstHits[i]);
    }
    EXPECT_EQ(Written(), ResultPage(entries));
}

// The folded buffer still holds "XABCX" of the first record when "xAB" is scanned:
// the "C" after its end must not complete the keyword.
TEST_F(ResultPageTest, KeywordRunningPastTheTextsEndIsNotHighlighted) {
    Search({"ABC"}, {ResultLine(1, abc, 1), ResultLine(1, shortTail, -1)});
    const QString abcName = Mark("ABC") + ".txt";
    EXPECT_EQ(Written(), ResultPage(Entry(1, 0, abcName, "1", "x" + Mark("ABC") + "x",
                                          "/docs/" + abcName, "999B") +
                                    Entry(2, 1, "tail.txt", "1", "xAB", "/docs/tail.txt", "5B")));
}

TEST_F(ResultPageTest, SizeFieldThatIsNoSigned32BitNumberShowsAsZeroBytes) {
    // 2147483648 is one past the largest signed 32-bit value, 4294967295 lies past it as well, and
    // "12x" is not a number at all; each shows as 0B.
    for (const char* field : {"2147483648", "4294967295", "12x"}) {
        QString line = abc;
        line.replace(";;999;;", QString(";;") + field + ";;");
        // Guards that the replace really hit the size field, so the check below is not run on the
        // untouched line.
        ASSERT_NE(line, abc);
        Search({"q"}, {ResultLine(1, line, -1)});
        EXPECT_TRUE(Written().contains("\r\n0B&nbsp;&nbsp;-&nbsp;&nbsp;2013/01/22 </FONT><P>\r\n"))
            << field;
    }
}

TEST_F(ResultPageTest, RecordBeyondTheStoresGivesEmptyNameSnippetAndPath) {
    QString beyond = abc;
    // abc is the first record, so its offset field is 0. Moving it to 900000 puts it past both
    // stores: the name, snippet and path come out empty, while the hit count and size still show.
    beyond.replace(QRegularExpression(";;0$"), ";;900000");
    ASSERT_NE(beyond, abc);
    Search({"AB"}, {ResultLine(1, beyond, 1)});
    EXPECT_EQ(Written(), ResultPage(Entry(1, 0, "", "1", "", "", "999B")));
}

TEST_F(ResultPageTest, MissingFoldedStoreLeavesThePreviousPage) {
    // Without the folded store, the call reports kPageNotWritten and main.html keeps its old
    // bytes.
    ASSERT_TRUE(QFile::remove(folder.folder.file("filter/sindexc.dat")));
    folder.folder.write("page/main.html", "previous");
    Search({"AB"}, {ResultLine(1, abc, 1)});
    EXPECT_EQ(WriteResultPage(state, folder.pages, wait), kPageNotWritten);
    EXPECT_EQ(folder.Page("main.html"), "previous");
}

TEST_F(ResultPageTest, NoResultsOrAPagePastTheLastGiveAnEmptyBody) {
    Search({"AB"}, {});
    EXPECT_EQ(Written(), ResultPage({}));
    Search({"AB"}, {ResultLine(1, abc, 1)});
    // Page 1 is the second page, which starts past the single result.
    state.CurrentPage = 1;
    EXPECT_EQ(Written(), ResultPage({}));
}

TEST_F(ResultPageTest, DateFieldOfAnotherLengthIsShownAsItStandsAndEveryDateIsEscaped) {
    const struct {
        const char* field;
        const char* shown;
    } cases[] = {
        {"2013012", "2013012"}, {"<i>&2013", "&lt;i&gt;&amp;/20/13"}, {"<b>", "&lt;b&gt;"}};
    for (const auto& c : cases) {
        QString line = abc;
        line.replace("20130122", c.field);
        Search({"q"}, {ResultLine(1, line, -1)});
        EXPECT_TRUE(Written().contains(QByteArray("999B&nbsp;&nbsp;-&nbsp;&nbsp;") + c.shown +
                                       " </FONT><P>\r\n"))
            << c.field;
    }
}

// Numbers continue across pages; NUM is the line of ResultList, counted from the end
// for the keys sorted with the largest first.
TEST_F(ResultPageTest, SecondPageOfTwoHundredAndFiftyNumbersAndNums) {
    QStringList results;
    for (int i = 0; i < 250; ++i) results += ResultLine(1, abc, -1);
    Search({"q"}, results);
    // With 250 results, the second page holds entries 101 to 200, 100 to a page.
    state.CurrentPage = 1;
    const QRegularExpression entryStart(
        "^(\\d+)\\.&nbsp; &nbsp; <A href=main.html\\?COM=OPEN&NUM=(\\d+)>",
        QRegularExpression::MultilineOption);
    for (const int sortKey : {0, 1, 2, 4}) {
        state.SortKey = sortKey;
        const QString page = QString::fromUtf8(Written());
        int expectedNumber = 101;
        for (auto it = entryStart.globalMatch(page); it.hasNext(); ++expectedNumber) {
            const auto match = it.next();
            // Sort key 1 counts NUM from the start, so entry 101 has NUM 100. The other keys count
            // from the end, so entry 101 has NUM 249 - 100 = 149.
            const int num = sortKey == 1 ? expectedNumber - 1 : 250 - expectedNumber;
            ASSERT_EQ(match.captured(1).toInt(), expectedNumber);
            ASSERT_EQ(match.captured(2).toInt(), num) << "sort key " << sortKey;
        }
        // The loop steps once past the last match, so 200 entries leave 201.
        EXPECT_EQ(expectedNumber, 201);
    }
}

// Reading only near the snippet must give the entry that reading the whole text gives:
// deep in a large text, next to multi-byte characters, and in bytes that are no UTF-8
// at all (where no sure character boundary is found near the snippet).
TEST(ResultPageWindow, SnippetEqualsTheOneFromTheWholeText) {
    PageFolder folder;
    // 200,000 three-byte characters before the hit, 700 bytes that are no UTF-8, and 300,000 runs
    // holding a two-byte character before "Memo" with 500 bytes after it.
    const QByteArray kanaRun = QByteArray("\xE3\x81\x82").repeated(200'000) + "memo";
    const QByteArray longLeads = QByteArray(700, '\xFC') + "memo tail";
    const QByteArray mixed =
        QByteArray("ab\xC3\xA9").repeated(300'000) + "Memo" + QByteArray(500, 'z');
    IndexFixture index(folder.folder.filter());
    const QByteArray texts[] = {kanaRun, longLeads, mixed};
    QStringList lines;
    for (int i = 0; i < 3; ++i) lines += index.Add("/docs/" + QString::number(i), texts[i]);
    index.Finish();

    SearchState state;
    CommandReplacementWait wait;
    state.SortKey = 1;
    state.KeywordList = {Fold("memo")};
    const QByteArray text = folder.folder.read("filter/sindex.dat");
    const QByteArray folded = folder.folder.read("filter/sindexc.dat");
    for (int i = 0; i < 3; ++i) {
        const int offset = GetField(lines[i], 6).toInt();
        const int length = GetField(lines[i], 4).toInt();
        const int firstHit = static_cast<int>(Fold(texts[i]).indexOf("MEMO"));
        // The real first hit, one and seven bytes before it, and two hits near the start of the
        // text.
        for (const int hit : {firstHit, firstHit - 1, firstHit - 7, 60, 3}) {
            state.ResultList = {ResultLine(1, lines[i], hit)};
            ASSERT_EQ(WriteResultPage(state, folder.pages, wait), kPageWritten);
            // Non-const because its data is handed to HighlightScan as a writable pointer. The
            // expected snippet is built from the whole record and must match what the page wrote.
            QByteArray wholeText = text.mid(offset, length);
            const QByteArray wholeFolded = folded.mid(offset, length);
            const int start = SnippetStart(wholeText.constData(), length, hit);
            const QByteArray expected =
                HighlightScan(ScanKind::Snippet, wholeFolded.constData(), wholeText.data(), start,
                              length, state.KeywordList);
            const QString line = "<DIV class=\"ctby\">&nbsp;<FONT SIZE=\"-1\">" +
                                 QString::fromUtf8(expected) + "</FONT></DIV>\r\n";
            EXPECT_TRUE(QString::fromUtf8(folder.Page("main.html")).contains(line))
                << "text " << i << " firstHit " << hit;
        }
    }
}

}  // namespace
