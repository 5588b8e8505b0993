// Who may read the pages and how they are saved: each holds the search text or the paths
// and snippets of the user's documents, so every page the search program writes is its
// owner's alone, whatever the umask and whoever could read the page it replaces. Pages
// are rebuilt on every command, so their writes never wait for the disk.
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <vector>

#include "fendrik/core/frameset_page.h"
#include "fendrik/core/home_page.h"
#include "fendrik/core/result_page.h"
#include "fendrik/core/search_page.h"
#include "platform/temporary_files.h"
#include "tests/fendrik/index_fixture.h"
#include "tests/fendrik/page_test_support.h"
#include "tests/support/folder_sync_recorder.h"
#include "tests/support/scoped_umask.h"
#include "tests/support/sync_errors.h"

using namespace page_testing;

namespace {

// A program folder with an index of one private document, a search for it, and a
// previous main.html that others could read.
struct PagesOfASearch {
    PagesOfASearch() {
        state.SortKey = 1;
        state.KeywordList.push_back(Fold("secret"));
        state.ResultList = {index.Add("/home/user/private/letter.txt", "a secret plan")};
        index.Finish();
        folder.folder.write("page/main.html", "a page others could read");
        chmod(folder.folder.file("page/main.html").toUtf8().constData(), 0666);
    }

    struct Writer {
        const char* page;
        std::function<int()> write;
    };
    // Every page writer, with the page it writes.
    std::vector<Writer> Writers() {
        return {
            {"index.html", [this] { return WriteFramesetPage(folder.pages); }},
            {"search.html", [this] { return WriteSearchPage(state, folder.pages); }},
            {"main.html", [this] { return WriteHomePage(folder.pages); }},
            {"main.html",
             [this] {
                 CommandReplacementWait wait;
                 return WriteResultPage(state, folder.pages, wait);
             }},
        };
    }
    QString PagePath(const char* page) const { return folder.folder.file(QString("page/") + page); }

    PageFolder folder;
    IndexFixture index{folder.folder.filter()};
    SearchState state;
};

TEST(PageAccess, EveryPageIsReadableByItsOwnerAloneWhateverTheUmask) {
    for (const mode_t mask : {mode_t{000}, mode_t{022}}) {
        PagesOfASearch search;
        const testing_support::ScopedUmask umask(mask);
        for (const auto& [page, write] : search.Writers()) {
            const std::string label = std::string(page) + " under umask 0" + std::to_string(mask);
            chmod(search.PagePath(page).toUtf8().constData(), 0666);
            ASSERT_EQ(write(), kPageWritten) << label;
            EXPECT_EQ(testing_support::FileMode(search.PagePath(page).toUtf8().constData()), 0600u)
                << label;
        }
    }
}

TEST(PageAccess, PagesAreReplacedWholeWithoutWaitingForTheDisk) {
    // A disk whose every sync fails: a page that waited for its bytes or its folder would
    // not be written at all. The same bytes as written on a disk that syncs.
    PagesOfASearch search;
    for (const auto& [page, write] : search.Writers()) {
        ASSERT_EQ(write(), kPageWritten) << page;
        const QByteArray expected = testing_support::ReadFileBytes(search.PagePath(page));
        search.folder.folder.write(QString("page/") + page, "previous page");
        const testing_support::FolderSyncRecorder folderSyncs(
            [](const QString& folder) { return folder; });
        const testing_support::SyncErrors failingSyncs(EIO, EIO);
        ASSERT_EQ(write(), kPageWritten) << page;
        EXPECT_EQ(testing_support::ReadFileBytes(search.PagePath(page)), expected) << page;
        EXPECT_EQ(testing_support::FileMode(search.PagePath(page).toUtf8().constData()), 0600u)
            << page;
        EXPECT_EQ(folderSyncs.notes, QStringList()) << page;
        // Still replaced in one step: no temporary file stays behind.
        for (const QString& name : QDir(search.folder.folder.file("page")).entryList(QDir::Files))
            EXPECT_FALSE(platform::TargetOfTemporaryName(name).has_value())
                << page << ": " << name.toStdString();
    }
}

}  // namespace
