// The URL command protocol driven with the URLs the pages send, over an index written
// by the index builder's code: a whole sequence of search, the same text again, sort,
// page, an empty text, open and save, with the state and the pages checked each step.
#include "fendrik/core/url_dispatch.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "common/get_field.h"
#include "tests/fendrik/index_fixture.h"
#include "tests/fendrik/page_test_support.h"
#include "tests/fendrik/stuck_replacement.h"

using namespace page_testing;

namespace {

// 150 documents memo<i>.txt whose text holds "memo" (i % 5) + 1 times (and the path
// once more), and one without it.
class DispatchTest : public ::testing::Test {
protected:
    DispatchTest() {
        IndexFixture index(folder.folder.filter());
        for (int i = 0; i < 150; ++i)
            index.Add(QString("/docs/memo%1.txt").arg(i, 3, 10, QLatin1Char('0')),
                      QByteArray("memo ").repeated(i % 5 + 1));
        index.Add("/docs/other.txt", "nothing here");
        index.Finish();
        documents.OpenDocument = [this](const QString& path) {
            opened += path;
            return 1;
        };
        documents.SaveDocumentAs = [this](const QString& path) {
            saved += path;
            return 1;
        };
    }

    DispatchResult Navigate(const QString& query, const QString& page = "index.html") {
        const QString url = "file://" + folder.pages.PagePath(page) + query;
        return DispatchNavigation(url, state, folder.pages, documents);
    }

    // (number, NUM) of every entry on the result page.
    QList<QPair<int, int>> Entries() const {
        static const QRegularExpression entry(
            "^(\\d+)\\.&nbsp; &nbsp; <A href=main.html\\?COM=OPEN&NUM=(\\d+)>",
            QRegularExpression::MultilineOption);
        QList<QPair<int, int>> entries;
        for (auto it = entry.globalMatch(QString::fromUtf8(folder.Page("main.html")));
             it.hasNext();) {
            const auto match = it.next();
            entries += {match.captured(1).toInt(), match.captured(2).toInt()};
        }
        return entries;
    }

    QString SearchPage() const { return QString::fromUtf8(folder.Page("search.html")); }

    PageFolder folder;
    SearchState state;
    DocumentActions documents;
    QStringList opened, saved;
};

TEST_F(DispatchTest, WholeSequenceOfCommands) {
    // A search: 150 results sorted by hit count, the largest first, page 1 shown.
    DispatchResult result = Navigate("?COM=SEARCH&KEYWORD=memo");
    EXPECT_EQ(result.Command, UrlCommand::Search);
    EXPECT_FALSE(result.Cancel);
    EXPECT_TRUE(result.FailedPage.isEmpty());
    EXPECT_EQ(state.KeywordText, "memo");
    ASSERT_EQ(state.ResultList.size(), 150);
    EXPECT_TRUE(SearchPage().contains("VALUE=\"memo\">"));
    EXPECT_TRUE(SearchPage().contains("&lt;Search Result&gt;&nbsp;&nbsp;150&nbsp;<BR>"));
    EXPECT_TRUE(SearchPage().contains("&nbsp;&nbsp;Hit Count\r\n"));
    QList<QPair<int, int>> entries = Entries();
    ASSERT_EQ(entries.size(), 100);
    EXPECT_EQ(entries.front(), qMakePair(1, 149));
    // Five times in the text and once in the path.
    EXPECT_EQ(GetField(state.ResultList[149], 0), "6");
    EXPECT_TRUE(folder.Page("main.html").contains("Hit Count:6 </FONT>"));

    // The page command keeps the results and shows numbers from 101.
    result = Navigate("?page=1");
    EXPECT_EQ(result.Command, UrlCommand::Page);
    EXPECT_EQ(state.CurrentPage, 1);
    entries = Entries();
    ASSERT_EQ(entries.size(), 50);
    EXPECT_EQ(entries.front(), qMakePair(101, 49));
    EXPECT_TRUE(SearchPage().contains("&nbsp;&nbsp;2\r\n"));  // the current page, plain

    // The same text again runs no search (the index list holds other bytes meanwhile,
    // of the same size and time, so it is still the file the search read, and the
    // results stay) and only goes back to the first page.
    const QString list = folder.folder.file("filter/sindexi.dat");
    const QByteArray listBytes = testing_support::ReadFileBytes(list);
    {
        struct stat before {};
        ASSERT_EQ(stat(QFile::encodeName(list).constData(), &before), 0);
        QFile file(list);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_EQ(file.write(QByteArray(listBytes.size(), '\n')), listBytes.size());
        file.close();
        const timespec times[2] = {before.st_atim, before.st_mtim};
        ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(list).constData(), times, 0), 0);
    }
    result = Navigate("?COM=SEARCH&KEYWORD=memo");
    EXPECT_EQ(state.ResultList.size(), 150);
    EXPECT_EQ(state.CurrentPage, 0);
    EXPECT_EQ(Entries().front(), qMakePair(1, 149));

    // Sort by path: the list from its start, in path order; the page number stays.
    Navigate("?page=1");
    result = Navigate("?sort=1");
    EXPECT_EQ(result.Command, UrlCommand::Sort);
    EXPECT_EQ(state.SortKey, 1);
    EXPECT_EQ(state.CurrentPage, 1);
    EXPECT_EQ(Entries().front(), qMakePair(101, 100));
    EXPECT_EQ(GetField(state.ResultList[100], 1), "/docs/memo100.txt");
    EXPECT_TRUE(SearchPage().contains("&nbsp;&nbsp;Path\r\n"));

    // Open and save are cancelled, touch no page and hand over the result's path.
    const QByteArray searchBefore = folder.Page("search.html");
    const QByteArray mainBefore = folder.Page("main.html");
    result = Navigate("?COM=OPEN&NUM=7", "main.html");
    EXPECT_EQ(result.Command, UrlCommand::Open);
    EXPECT_TRUE(result.Cancel);
    EXPECT_EQ(opened, QStringList{"/docs/memo007.txt"});
    result = Navigate("?COM=SAVE&NUM=149", "main.html");
    EXPECT_EQ(result.Command, UrlCommand::Save);
    EXPECT_TRUE(result.Cancel);
    EXPECT_EQ(saved, QStringList{"/docs/memo149.txt"});
    for (const char* num : {"150", "-1", "x", "", "99999999999"}) {
        EXPECT_TRUE(Navigate(QString("?COM=OPEN&NUM=") + num, "main.html").Cancel) << num;
        EXPECT_TRUE(Navigate(QString("?COM=SAVE&NUM=") + num, "main.html").Cancel) << num;
    }
    EXPECT_EQ(opened.size(), 1);
    EXPECT_EQ(saved.size(), 1);
    EXPECT_EQ(folder.Page("search.html"), searchBefore);
    EXPECT_EQ(folder.Page("main.html"), mainBefore);

    // An empty text clears the results and shows the home page under an empty form;
    // the page number stays as it was.
    result = Navigate("?COM=SEARCH&KEYWORD=");
    EXPECT_EQ(result.Command, UrlCommand::Search);
    EXPECT_EQ(state.KeywordText, "");
    EXPECT_TRUE(state.ResultList.isEmpty());
    EXPECT_EQ(state.CurrentPage, 1);
    EXPECT_TRUE(Entries().isEmpty());
    EXPECT_TRUE(folder.Page("main.html").contains("</FONT>\r\n</BODY>\r\n</HTML>\r\n"));
    EXPECT_FALSE(SearchPage().contains("Search Result"));
    EXPECT_TRUE(SearchPage().contains("VALUE=\"\">"));
    EXPECT_TRUE(Navigate("?COM=OPEN&NUM=0", "main.html").Cancel);
    EXPECT_EQ(opened.size(), 1);
}

TEST_F(DispatchTest, NavigationsWithoutACommandPassUntouched) {
    for (const char* page : {"index.html", "search.html", "main.html"}) {
        const DispatchResult result = Navigate("", page);
        EXPECT_EQ(result.Command, UrlCommand::None);
        EXPECT_FALSE(result.Cancel);
        EXPECT_FALSE(folder.folder.exists(QString("page/") + page));
    }
    EXPECT_EQ(Navigate("?sort=-1").Command, UrlCommand::None);
    EXPECT_EQ(Navigate("?COM=search&KEYWORD=memo").Command, UrlCommand::None);
}

TEST_F(DispatchTest, SortKeyWithoutALinkIsTakenAsItStands) {
    Navigate("?COM=SEARCH&KEYWORD=memo");
    const DispatchResult result = Navigate("?sort=3");
    EXPECT_EQ(result.Command, UrlCommand::Sort);
    EXPECT_EQ(state.SortKey, 3);
    EXPECT_EQ(state.ResultList.size(), 150);
    EXPECT_TRUE(SearchPage().contains(
        "&nbsp;&nbsp;<A href=\"index.html?sort=0\" target=\"_top\">Hit Count</A>\r\n"));
    EXPECT_EQ(Entries().front(), qMakePair(1, 0));  // listed from the start, as for a path sort
}

// The first occurrence of a parameter name wins, wherever it stands: a program folder
// holding one makes every command with that parameter do nothing.
TEST_F(DispatchTest, ProgramFolderHoldingAParameterNameHidesThatParameter) {
    const struct {
        const char* folder;
        const char* query;
    } cases[] = {
        {"/tmp/a/COM=x/", "?COM=SEARCH&KEYWORD=memo"},
        {"/tmp/a/COM=x/", "?COM=OPEN&NUM=0"},
        {"/tmp/a/sort=1x/", "?sort=1"},
        {"/tmp/a/page=1x/", "?page=1"},
    };
    Navigate("?COM=SEARCH&KEYWORD=memo");
    for (const auto& c : cases) {
        const PageSettings pages{c.folder, "Fendrik"};
        const QString url = "file://" + pages.PagePath("index.html") + c.query;
        const DispatchResult result = DispatchNavigation(url, state, pages, documents);
        EXPECT_EQ(result.Command, UrlCommand::None) << c.folder << c.query;
        EXPECT_FALSE(result.Cancel) << c.folder << c.query;
    }
    EXPECT_EQ(state.KeywordText, "memo");
    EXPECT_EQ(state.SortKey, 0);
    EXPECT_EQ(state.CurrentPage, 0);
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(DispatchTest, SearchWinsOverSortAndPageInTheSameUrl) {
    const DispatchResult result = Navigate("?page=1&COM=SEARCH&KEYWORD=memo&sort=1");
    EXPECT_EQ(result.Command, UrlCommand::Search);
    EXPECT_EQ(state.SortKey, 0);
    EXPECT_EQ(state.CurrentPage, 0);
}

TEST_F(DispatchTest, TypedTextArrivesDecodedAndIsEscapedInThePage) {
    Navigate("?COM=SEARCH&KEYWORD=say+%22memo%22+%3Cb%3E%2B");
    EXPECT_EQ(state.KeywordText, "say \"memo\" <b>+");
    EXPECT_TRUE(SearchPage().contains("VALUE=\"say &quot;memo&quot; &lt;b&gt;+\">"));
    Navigate("?COM=SEARCH&KEYWORD=memo%26sort%3D1");
    EXPECT_EQ(state.KeywordText, "memo");  // the typed "&" cuts the value
}

TEST_F(DispatchTest, BlanksOnlyKeepThePreviousResultsUnderTheNewText) {
    Navigate("?COM=SEARCH&KEYWORD=memo");
    Navigate("?COM=SEARCH&KEYWORD=+++");
    EXPECT_EQ(state.KeywordText, "   ");
    EXPECT_EQ(state.ResultList.size(), 150);
    EXPECT_EQ(Entries().size(), 100);
}

// A run stopped in the middle of its replacement holds every reading of the index up:
// each command waits for it once in all, then reads nothing, whatever number of
// searches, pages and attempts it makes.
TEST_F(DispatchTest, AReplacementThatDoesNotEndHoldsACommandUpForOneWaitAtMost) {
    Navigate("?COM=SEARCH&KEYWORD=memo");
    ASSERT_EQ(state.ResultList.size(), 150);
    const QByteArray resultPage = folder.Page("main.html");
    const StuckReplacement run(folder.folder.filter());
    const char* const commands[] = {"?COM=SEARCH&KEYWORD=memo+other", "?page=1", "?sort=2"};
    for (const char* command : commands) {
        const FakeWaitClock clock;
        Navigate(command);
        EXPECT_LE(clock.Waited().count(), kReplacementWaitMs + 10) << command;
        EXPECT_GE(clock.Waited().count(), kReplacementWaitMs) << command;
        EXPECT_EQ(folder.Page("main.html"), resultPage) << command;  // nothing read
    }
    EXPECT_TRUE(state.ResultList.isEmpty());
}

// A search that could not read the index (a replacement that outlasted the command's
// wait) has no result to show: no "0" passed off as one, and the pages on screen stay
// those of the search before, with their links. Once the run ended without replacing
// the files, the same search, a page or a sort reads the index again.
TEST_F(DispatchTest, ASearchThatCouldNotReadTheIndexIsNotKeptAsItsResult) {
    const struct {
        const char* next;
        int entries;
        QPair<int, int> firstEntry;
    } cases[] = {
        {"?COM=SEARCH&KEYWORD=memo", 100, {1, 149}},
        {"?page=1", 50, {101, 49}},
        {"?sort=1", 100, {1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.next);
        Navigate("?COM=SEARCH&KEYWORD=");
        Navigate("?COM=SEARCH&KEYWORD=other");
        ASSERT_EQ(state.ResultList.size(), 1);
        const QByteArray searchBefore = folder.Page("search.html");
        const QByteArray mainBefore = folder.Page("main.html");
        {
            const StuckReplacement run(folder.folder.filter());
            const FakeWaitClock clock;
            const DispatchResult result = Navigate("?COM=SEARCH&KEYWORD=memo");
            EXPECT_TRUE(result.FailedPage.isEmpty());
            EXPECT_FALSE(result.Cancel);
        }
        EXPECT_EQ(folder.Page("search.html"), searchBefore);
        EXPECT_EQ(folder.Page("main.html"), mainBefore);
        Navigate("?COM=OPEN&NUM=0", "main.html");
        EXPECT_EQ(opened.takeLast(), "/docs/other.txt");

        // The run has ended; its marker is what it left.
        Navigate(c.next);
        EXPECT_EQ(state.ResultList.size(), 150);
        EXPECT_TRUE(SearchPage().contains("VALUE=\"memo\">"));
        EXPECT_TRUE(SearchPage().contains("&lt;Search Result&gt;&nbsp;&nbsp;150&nbsp;<BR>"));
        const QList<QPair<int, int>> entries = Entries();
        ASSERT_EQ(entries.size(), c.entries);
        EXPECT_EQ(entries.front(), c.firstEntry);
    }
}

// A page, a sort or the same search again while a replacement outlasts the command's
// wait: the list is still valid, but the result page cannot be read. The search page
// is not written either, so that the pager and the sort on screen stay those of the
// results below them; once the run has ended, the command shows its page.
TEST_F(DispatchTest, AResultPageThatCannotBeReadLeavesBothPagesOnScreen) {
    const struct {
        const char* command;
        const char* shownInSearchPage;  // the current page or sort, plain
        QPair<int, int> firstEntry;
    } cases[] = {
        {"?page=0", "&nbsp;&nbsp;1\r\n", {1, 149}},
        {"?sort=1", "&nbsp;&nbsp;Path\r\n", {101, 100}},
        {"?COM=SEARCH&KEYWORD=memo", "&nbsp;&nbsp;1\r\n", {1, 149}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        state.SortKey = 0;
        Navigate("?COM=SEARCH&KEYWORD=");
        Navigate("?COM=SEARCH&KEYWORD=memo");
        Navigate("?page=1");
        ASSERT_EQ(Entries().front(), qMakePair(101, 49));
        const QByteArray searchBefore = folder.Page("search.html");
        const QByteArray mainBefore = folder.Page("main.html");
        {
            const StuckReplacement run(folder.folder.filter());
            const FakeWaitClock clock;
            const DispatchResult result = Navigate(c.command);
            EXPECT_TRUE(result.FailedPage.isEmpty());
            EXPECT_FALSE(result.Cancel);
        }
        EXPECT_EQ(folder.Page("search.html"), searchBefore);
        EXPECT_EQ(folder.Page("main.html"), mainBefore);
        Navigate("?COM=SAVE&NUM=49", "main.html");  // the first result the page shows
        ASSERT_EQ(saved.size(), 1);
        const QString name = saved.takeLast().mid(QString("/docs/memo").size());
        EXPECT_TRUE(mainBefore.contains("NUM=49><span class=\"keyword\">memo</span>" +
                                        name.toUtf8() + "</A>"))
            << name.toStdString();

        // The run has ended without replacing the files.
        Navigate(c.command);
        EXPECT_TRUE(SearchPage().contains(c.shownInSearchPage));
        EXPECT_EQ(Entries().front(), c.firstEntry);
    }
}

TEST_F(DispatchTest, PageThatCannotBeWrittenStopsTheCommandAndIsReported) {
    Navigate("?COM=SEARCH&KEYWORD=memo");
    const QByteArray mainBefore = folder.Page("main.html");
    ASSERT_TRUE(QFile::remove(folder.folder.file("page/search.html")));
    ASSERT_TRUE(QDir().mkdir(folder.folder.file("page/search.html")));  // cannot be replaced
    const DispatchResult result = Navigate("?page=1");
    EXPECT_EQ(result.FailedPage, folder.pages.PagePath("search.html"));
    EXPECT_FALSE(result.Cancel);
    EXPECT_EQ(state.CurrentPage, 1);
    EXPECT_EQ(folder.Page("main.html"), mainBefore);  // the result page was not written
}

// A search whose result page cannot be written leaves the previous page on screen: its
// OPEN and SAVE links still name the documents that page shows, not the new list's.
class PageOnScreenTest : public DispatchTest {
protected:
    // keepPage makes the next result page impossible to write; reported: the command
    // names main.html as the page that failed.
    void ExpectLinksNameThePageOnScreen(const std::function<void()>& keepPage, bool reported) {
        Navigate("?COM=SEARCH&KEYWORD=memo");
        const QString firstShown = GetField(state.ResultList.at(0), 1);
        const QByteArray mainBefore = folder.Page("main.html");
        keepPage();
        const DispatchResult result = Navigate("?COM=SEARCH&KEYWORD=other");
        EXPECT_EQ(result.FailedPage, reported ? folder.pages.PagePath("main.html") : QString());
        if (!reported) {
            EXPECT_EQ(folder.Page("main.html"), mainBefore);
        }
        ASSERT_EQ(state.ResultList.size(), 1);
        EXPECT_NE(GetField(state.ResultList.at(0), 1), firstShown);
        Navigate("?COM=OPEN&NUM=0", "main.html");
        Navigate("?COM=SAVE&NUM=0", "main.html");
        EXPECT_EQ(opened, QStringList{firstShown});
        EXPECT_EQ(saved, QStringList{firstShown});
        Navigate("?COM=OPEN&NUM=1", "main.html");  // a line of the page, not of the new list
        EXPECT_EQ(opened.size(), 2);
    }
};

TEST_F(PageOnScreenTest, OpenAfterAFailedPageWriteOpensWhatThePageOnScreenShows) {
    ExpectLinksNameThePageOnScreen(
        [&] {
            ASSERT_TRUE(QFile::remove(folder.folder.file("page/main.html")));
            ASSERT_TRUE(QDir().mkdir(folder.folder.file("page/main.html")));  // cannot be replaced
        },
        true);
}

// Without the text store the result page is not written (and nothing is reported): the
// page on screen stays as well.
TEST_F(PageOnScreenTest, OpenAfterAnUnwrittenResultPageOpensWhatThePageOnScreenShows) {
    ExpectLinksNameThePageOnScreen(
        [&] { ASSERT_TRUE(QFile::remove(folder.folder.file("filter/sindex.dat"))); }, false);
}

}  // namespace
