// Result pages after the index was replaced, over indexes that the built index builder
// makes: a search, then a rebuild that moves every record (a long document walked
// first, other texts, other hits), then the same text, a sort, a page, OPEN. Each page
// must be byte for byte the page that a search over the new index writes, and OPEN
// must open the document that the page on screen names.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QUrl>

#include "fendrik/core/url_dispatch.h"
#include "tests/quorvel/index_run_fixture.h"

namespace {

class SearchedIndexTest : public quorvel_testing::IndexRunTest {
protected:
    void SetUp() override {
        IndexRunTest::SetUp();
        // a1 to a5 hold "apple" once to five times; two results a page, three pages.
        for (int i = 1; i <= 5; ++i)
            WriteDocument(QStringLiteral("main/a%1.txt").arg(i),
                          QByteArray("apple ").repeated(i) + "note " + QByteArray::number(i));
        WriteDocument(QStringLiteral("main/pear.txt"), "only a pear");
        WriteSettings({QStringLiteral(".txt")}, {QStringLiteral("main")}, true);
        RunAndExpectSuccess();
    }

    // A second run: a long document walked first moves every record; a1 to a3 keep the
    // word with other counts and texts, a4 and a5 lose it (two pages are left).
    void Rebuild() {
        WriteDocument(QStringLiteral("first/lead.txt"), QByteArray(3000, 'x') + " lead");
        for (int i = 1; i <= 3; ++i)
            WriteDocument(QStringLiteral("main/a%1.txt").arg(i),
                          "changed text " + QByteArray("apple ").repeated(7 - i) + "end");
        for (int i = 4; i <= 5; ++i)
            WriteDocument(QStringLiteral("main/a%1.txt").arg(i), "no fruit now");
        WriteSettings({QStringLiteral(".txt")}, {QStringLiteral("first"), QStringLiteral("main")},
                      true);
        RunAndExpectSuccess();
    }

    DispatchResult Go(SearchState& state, const QString& query) {
        const QString url = QUrl::fromLocalFile(program.file(QStringLiteral("page/index.html")))
                                .toString(QUrl::FullyEncoded) +
                            query;
        return DispatchNavigation(url, state, PageSettings{program.path(), "Fendrik"}, documents);
    }
    void GoAll(SearchState& state, const QStringList& queries) {
        for (const QString& query : queries) Go(state, query);
    }

    // The two pages the last command wrote.
    QByteArray Pages() const {
        return program.read(QStringLiteral("page/search.html")) + "\n--\n" +
               program.read(QStringLiteral("page/main.html"));
    }

    // The OPEN links of the result page on screen: NUM and the name shown.
    QList<std::pair<int, QString>> OpenLinks() const {
        static const QRegularExpression link(QStringLiteral("COM=OPEN&NUM=(\\d+)>([^<]*)</A>"));
        QList<std::pair<int, QString>> links;
        const QString page = QString::fromUtf8(program.read(QStringLiteral("page/main.html")));
        for (const auto& match : link.globalMatch(page))
            links.append({match.captured(1).toInt(), match.captured(2)});
        return links;
    }

    QStringList opened;
    const DocumentActions documents{[this](const QString& path) {
                                        opened.append(path);
                                        return 1;
                                    },
                                    [this](const QString& path) {
                                        opened.append(QStringLiteral("save:") + path);
                                        return 1;
                                    }};
};

struct ReplacedIndexCase {
    const char* name;
    QStringList before;     // commands after the first search, over the old index
    bool watcherClears;     // the update watcher cleared KeywordText after the rebuild
    QString command;        // the command after the rebuild
    QStringList reference;  // commands after a search over the new index that lead to
                            // the same state
};

TEST_F(SearchedIndexTest, EveryResultPageComesFromTheIndexItsListWasReadFrom) {
    const ReplacedIndexCase cases[] = {
        {"same text", {}, false, "?COM=SEARCH&KEYWORD=apple", {}},
        {"sort", {}, false, "?sort=1", {"?sort=1"}},
        {"page", {}, false, "?page=1", {"?page=1"}},
        {"sort key stays", {"?sort=1"}, false, "?page=0", {"?sort=1", "?page=0"}},
        {"page gone: the last page", {"?page=2"}, false, "?sort=1", {"?page=1", "?sort=1"}},
        {"text cleared by the watcher", {}, true, "?sort=4", {"?sort=4"}},
        {"same text after the watcher", {}, true, "?COM=SEARCH&KEYWORD=apple", {}},
    };
    for (const ReplacedIndexCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();  // the first index again
        SearchState shown;
        shown.PageSize = 2;
        Go(shown, QStringLiteral("?COM=SEARCH&KEYWORD=apple"));
        GoAll(shown, c.before);
        ASSERT_EQ(shown.ResultList.size(), 5);

        Rebuild();
        if (c.watcherClears) shown.KeywordText.clear();
        Go(shown, c.command);
        const QByteArray pages = Pages();
        const int page = shown.CurrentPage;

        SearchState fresh;
        fresh.PageSize = 2;
        Go(fresh, QStringLiteral("?COM=SEARCH&KEYWORD=apple"));
        if (c.watcherClears) fresh.KeywordText.clear();
        GoAll(fresh, c.reference);
        EXPECT_EQ(pages, Pages());
        EXPECT_EQ(page, fresh.CurrentPage);
        EXPECT_EQ(shown.ResultList, fresh.ResultList);
        EXPECT_EQ(shown.ResultList.size(), 3);
        for (const auto& [num, name] : OpenLinks())
            EXPECT_TRUE(shown.ResultList.at(num).contains("/main/" + name + ";;")) << num;
    }
}

TEST_F(SearchedIndexTest, OpenAndSaveActOnTheListThePageOnScreenCameFrom) {
    SearchState state;
    state.PageSize = 2;
    Go(state, QStringLiteral("?COM=SEARCH&KEYWORD=apple"));
    const auto onScreen = OpenLinks();
    ASSERT_EQ(onScreen.size(), 2);
    EXPECT_EQ(onScreen.first().second, "a5.txt");  // the most hits first

    Rebuild();
    for (const auto& [num, name] : onScreen) {
        Go(state, QStringLiteral("?COM=OPEN&NUM=%1").arg(num));
        Go(state, QStringLiteral("?COM=SAVE&NUM=%1").arg(num));
    }
    EXPECT_EQ(opened, QStringList({docs.file("main/a5.txt"), "save:" + docs.file("main/a5.txt"),
                                   docs.file("main/a4.txt"), "save:" + docs.file("main/a4.txt")}));

    // A page command shows the new index; OPEN then opens what that page shows.
    opened.clear();
    Go(state, QStringLiteral("?page=0"));
    const auto newScreen = OpenLinks();
    ASSERT_EQ(newScreen.size(), 2);
    EXPECT_EQ(newScreen.first().second, "a1.txt");
    Go(state, QStringLiteral("?COM=OPEN&NUM=%1").arg(newScreen.first().first));
    EXPECT_EQ(opened, QStringList{docs.file("main/a1.txt")});
}

}  // namespace
