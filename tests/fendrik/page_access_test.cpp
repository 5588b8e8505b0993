// Who may read the pages: each holds the search text or the paths and snippets of the
// user's documents, so every page the search program writes is its owner's alone,
// whatever the umask and whoever could read the page it replaces.
#include <gtest/gtest.h>

#include <functional>

#include "fendrik/core/frameset_page.h"
#include "fendrik/core/home_page.h"
#include "fendrik/core/result_page.h"
#include "fendrik/core/search_page.h"
#include "tests/fendrik/index_fixture.h"
#include "tests/fendrik/page_test_support.h"
#include "tests/support/scoped_umask.h"

using namespace page_testing;

namespace {

TEST(PageAccess, EveryPageIsReadableByItsOwnerAloneWhateverTheUmask) {
    for (const mode_t mask : {mode_t{000}, mode_t{022}}) {
        PageFolder folder;
        IndexFixture index(folder.folder.filter());
        SearchState state;
        state.SortKey = 1;
        state.KeywordList.push_back(Fold("secret"));
        state.ResultList = {index.Add("/home/user/private/letter.txt", "a secret plan")};
        index.Finish();
        folder.folder.write("page/main.html", "a page others could read");
        chmod(folder.folder.file("page/main.html").toUtf8().constData(), 0666);

        const testing_support::ScopedUmask umask(mask);
        const std::pair<const char*, std::function<int()>> writers[] = {
            {"index.html", [&] { return WriteFramesetPage(folder.pages); }},
            {"search.html", [&] { return WriteSearchPage(state, folder.pages); }},
            {"main.html", [&] { return WriteHomePage(folder.pages); }},
            {"main.html",
             [&] {
                 CommandReplacementWait wait;
                 return WriteResultPage(state, folder.pages, wait);
             }},
        };
        for (const auto& [page, write] : writers) {
            const std::string label = std::string(page) + " under umask 0" + std::to_string(mask);
            chmod(folder.folder.file(QString("page/") + page).toUtf8().constData(), 0666);
            ASSERT_EQ(write(), kPageWritten) << label;
            EXPECT_EQ(testing_support::FileMode(
                          folder.folder.file(QString("page/") + page).toUtf8().constData()),
                      0600u)
                << label;
        }
    }
}

}  // namespace
