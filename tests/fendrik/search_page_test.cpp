// The search frame page, byte for byte: the form alone before a search, the count and
// sort lines once a search text is set, and the pager's window and links.
#include "fendrik/core/search_page.h"

#include <gtest/gtest.h>

#include "tests/fendrik/page_test_support.h"

using namespace page_testing;

namespace {

// The search form, with the search text as the page writes it in the KEYWORD box.
QStringList Form(const QString& keywordValue) {
    return {
        "<BODY>",
        "<FORM METHOD=GET ACTION=\"index.html?\" target=\"_top\">",
        "<INPUT TYPE=HIDDEN NAME=\"COM\" VALUE=\"SEARCH\" >",
        "<INPUT NAME=\"KEYWORD\" SIZE=35 MAXLENGTH=50 VALUE=\"" + keywordValue + "\">",
        "<INPUT TYPE=SUBMIT VALUE=\"Search\">",
        "</FORM>",
    };
}

// The result count line followed by the sort line. The count carries its own suffix, such as
// "&nbsp;<BR>", or "&nbsp;(MAX. LIMIT)<BR>" at 5000 results, and sort key 0 (Hit Count) is the
// plain entry.
QStringList CountAndSort(const QString& count) {
    return {
        "<FONT color=#666666 SIZE=\"-1\">&lt;Search Result&gt;&nbsp;&nbsp;" + count,
        "&lt;Sort&gt;",
        "&nbsp;&nbsp;Hit Count",
        "&nbsp;&nbsp;<A href=\"index.html?sort=1\" target=\"_top\">Path</A>",
        "&nbsp;&nbsp;<A href=\"index.html?sort=4\" target=\"_top\">Size</A>",
        "&nbsp;&nbsp;<A href=\"index.html?sort=2\" target=\"_top\">Date</A></FONT>",
    };
}

// Every page ends with the rule and the closing tags, whether or not a search was made.
const QStringList kEnd{"<HR>", "</BODY>", "</HTML>"};
// Opening of the pager line, written only when the results fill more than one page.
const QString kPagerStart =
    "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;<font color=\"#666666\" "
    "size=\"-1\">&lt;Page.&gt;&nbsp;&nbsp;";

// A pager link: page is the zero-based index in the URL and text is what is shown, so Link(1, "2")
// is the second page.
QString Link(int page, const QString& text) {
    return "&nbsp;&nbsp;<A href=\"index.html?page=" + QString::number(page) +
           "\" target=\"_top\">" + text + "</A>";
}

// The previous-page link: its second blank entity lacks the semicolon, as the page has it.
QString PreviousLink(int page) {
    return "&nbsp;&nbsp<A href=\"index.html?page=" + QString::number(page) +
           "\" target=\"_top\">&lt;</A>";
}

// Repeats one fixed record count times; these pages read only how many records there are.
void FillResults(SearchState& state, int count) {
    state.ResultList.clear();
    for (int i = 0; i < count; ++i)
        state.ResultList += "1;;/d/f.txt;;20130122;;90703;;10;;0;;10;;0;;-1";
}

// Writes the page into a fresh page folder, checks that the write reports success, and returns the
// bytes of search.html.
QByteArray Written(const SearchState& state) {
    PageFolder folder;
    EXPECT_EQ(WriteSearchPage(state, folder.pages), kPageWritten);
    return folder.Page("search.html");
}

TEST(SearchPage, BeforeAnySearchHoldsTheFormAlone) {
    SearchState state;
    EXPECT_EQ(Written(state), PageFile(Head() + Form("") + kEnd));
}

// The count, and a pager only past one page of a hundred: up to ten page numbers around
// the current page (plain), the others links, with previous and next links where there
// are such pages.
TEST(SearchPage, CountAndPagerFollowTheResultsAndTheCurrentPage) {
    // Current page index 7 shows as 8. The window starts five pages before it, at indexes 2 to 11
    // shown as 3 to 12, with a previous link to 6 and a next link to 8.
    QStringList pageEight{kPagerStart, PreviousLink(6)};
    for (int page = 2; page <= 11; ++page)
        pageEight += page == 7 ? QString("&nbsp;&nbsp;8") : Link(page, QString::number(page + 1));
    pageEight += QStringList{Link(8, "&gt;"), "</font>"};
    const struct {
        const char* what;
        int results;
        int currentPage;
        QString count;
        QStringList pager;
    } cases[] = {
        {"no result", 0, 0, "0&nbsp;<BR>", {}},
        {"a hundred fit one page", 100, 0, "100&nbsp;<BR>", {}},
        {"a hundred and one: two pages and a next link",
         101,
         0,
         "101&nbsp;<BR>",
         {kPagerStart, "&nbsp;&nbsp;1", Link(1, "2"), Link(1, "&gt;"), "</font>"}},
        {"the last page has no next link",
         201,
         2,
         "201&nbsp;<BR>",
         {kPagerStart, PreviousLink(1), Link(0, "1"), Link(1, "2"), "&nbsp;&nbsp;3", "</font>"}},
        {"page eight of fifty shows pages three to twelve", 5000, 7, "5000&nbsp;(MAX. LIMIT)<BR>",
         pageEight},
    };
    for (const auto& c : cases) {
        // Each case starts from a fresh state with the search text set, so only the result count
        // and the current page differ.
        SearchState state;
        state.KeywordText = "memo";
        state.CurrentPage = c.currentPage;
        FillResults(state, c.results);
        EXPECT_EQ(Written(state),
                  PageFile(Head() + Form("memo") + CountAndSort(c.count) + c.pager + kEnd))
            << c.what;
    }
}

// At 5000 results and a hundred a page there are fifty pages. Index 49 is the last, so the window
// is 44 to 49 and there is no next link, while sort key 1 makes Path the plain entry.
TEST(SearchPage, FiveThousandResultsReachTheLimitAndFiftyPages) {
    SearchState state;
    state.KeywordText = "memo";
    state.SortKey = 1;
    state.CurrentPage = 49;
    FillResults(state, 5000);
    QStringList pager{kPagerStart, PreviousLink(48)};
    for (int page = 44; page < 49; ++page) pager += Link(page, QString::number(page + 1));
    pager += QStringList{"&nbsp;&nbsp;50", "</font>"};
    const QStringList sort{
        "<FONT color=#666666 SIZE=\"-1\">&lt;Search Result&gt;&nbsp;&nbsp;5000&nbsp;(MAX. "
        "LIMIT)<BR>",
        "&lt;Sort&gt;",
        "&nbsp;&nbsp;<A href=\"index.html?sort=0\" target=\"_top\">Hit Count</A>",
        "&nbsp;&nbsp;Path",
        "&nbsp;&nbsp;<A href=\"index.html?sort=4\" target=\"_top\">Size</A>",
        "&nbsp;&nbsp;<A href=\"index.html?sort=2\" target=\"_top\">Date</A></FONT>",
    };
    EXPECT_EQ(Written(state), PageFile(Head() + Form("memo") + sort + pager + kEnd));
}

// Keys 0, 1, 4 and 2 in the order Hit Count, Path, Size, Date; the current one plain.
// Key 3 (only a hand-made URL sets it) makes all four links.
TEST(SearchPage, TheCurrentSortKeyIsPlainAndTheOthersAreLinks) {
    const QString hits = "&nbsp;&nbsp;<A href=\"index.html?sort=0\" target=\"_top\">Hit Count</A>";
    const QString path = "&nbsp;&nbsp;<A href=\"index.html?sort=1\" target=\"_top\">Path</A>";
    const QString size = "&nbsp;&nbsp;<A href=\"index.html?sort=4\" target=\"_top\">Size</A>";
    // Date closes the FONT element, so its plain form keeps the closing tag.
    const QString date =
        "&nbsp;&nbsp;<A href=\"index.html?sort=2\" target=\"_top\">Date</A></FONT>";
    const struct {
        int key;
        QStringList lines;
    } cases[] = {
        {0, {"&nbsp;&nbsp;Hit Count", path, size, date}},
        {1, {hits, "&nbsp;&nbsp;Path", size, date}},
        {2, {hits, path, size, "&nbsp;&nbsp;Date</FONT>"}},
        {3, {hits, path, size, date}},
        {4, {hits, path, "&nbsp;&nbsp;Size", date}},
    };
    for (const auto& c : cases) {
        SearchState state;
        state.KeywordText = "memo";
        state.SortKey = c.key;
        // No results were filled, so the count reads 0 and no pager follows.
        const QStringList count{
            "<FONT color=#666666 SIZE=\"-1\">&lt;Search Result&gt;&nbsp;&nbsp;0&nbsp;<BR>",
            "&lt;Sort&gt;"};
        EXPECT_EQ(Written(state), PageFile(Head() + Form("memo") + count + c.lines + kEnd))
            << c.key;
    }
}

// With no search text but 150 results left in the list, the page keeps the two-page pager and
// drops the count and sort lines.
TEST(SearchPage, ClearedTextKeepsThePagerButDropsCountAndSort) {
    SearchState state;
    FillResults(state, 150);
    const QStringList pager{kPagerStart, "&nbsp;&nbsp;1", Link(1, "2"), Link(1, "&gt;"), "</font>"};
    EXPECT_EQ(Written(state), PageFile(Head() + Form("") + pager + kEnd));
}

// Quotes, ampersands and angle brackets are written as entities, and the line ends in CRLF.
TEST(SearchPage, SearchTextIsEscapedInsideTheValueAttribute) {
    SearchState state;
    state.KeywordText = "say \"hi\" & <b>";
    const QByteArray page = Written(state);
    EXPECT_TRUE(page.contains("VALUE=\"say &quot;hi&quot; &amp; &lt;b&gt;\">\r\n"))
        << page.toStdString();
}

TEST(SearchPage, MissingPageFolderIsReported) {
    testing_support::TempFolder bare;
    // The page settings point at an empty folder with no page folder inside, so writing
    // search.html fails.
    const PageSettings pages{bare.path(), "Fendrik"};
    EXPECT_EQ(WriteSearchPage(SearchState(), pages), kPageWriteFailed);
}

}  // namespace
