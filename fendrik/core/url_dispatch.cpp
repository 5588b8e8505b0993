// The URL command protocol: one branch per navigation, in a fixed order; see
// url_dispatch.h for how the search window calls it.
#include "fendrik/core/url_dispatch.h"

#include "common/get_field.h"
#include "fendrik/core/home_page.h"
#include "fendrik/core/index_read_guard.h"
#include "fendrik/core/result_line.h"
#include "fendrik/core/result_page.h"
#include "fendrik/core/search_page.h"
#include "fendrik/core/search_run.h"
#include "fendrik/core/url_decoding.h"
#include "platform/text_helpers.h"

namespace {

// URL numbers: anything but a whole signed 32-bit number reads as -1.
int UrlNumber(const QString& name, const QString& decodedUrl) {
    return platform::StrToIntDef(GetUrlParam(name, decodedUrl), -1);
}

// Runs the page writers in order and stops at the first that fails, as an error
// leaving the handler would; what was written before it stays.
class PageRun {
public:
    PageRun(SearchState& state, const PageSettings& pages, CommandReplacementWait& wait,
            DispatchResult& result)
        : state_(state), pages_(pages), wait_(wait), result_(result) {}

    PageRun& Search() {
        Step([this] { return WriteSearchPage(state_, pages_); }, "search.html");
        return *this;
    }
    PageRun& Home() {
        if (Step([this] { return WriteHomePage(pages_); }, "main.html"))
            state_.ShownList.clear();  // a page without links
        return *this;
    }
    PageRun& Results(const ResultPageLines& page) {
        if (Step([&] { return SaveResultPage(page, pages_); }, "main.html"))
            state_.ShownList = state_.ResultList;
        return *this;
    }
    // The search page and the result page, written from the index the result list came
    // from: searched again first when the index was replaced since the search or the
    // search could not read it, and again when it was replaced while the pages were
    // being written. A list that could not be read is no result: neither page is
    // written, so the pages on screen (and the list their links name) stay those of the
    // command before, and the next command searches again. The same holds for a result
    // page that cannot be read: it is built before the search page is written, so that
    // the pager and the sort on screen never stand above a page they do not describe.
    PageRun& ResultPages() {
        for (int attempt = 1;; ++attempt) {
            SearchAgainIfOutOfDate(state_, pages_.ProgramFolder, wait_);
            if (SearchCouldNotReadIndex(state_)) return *this;
            const ResultPageLines resultPage = BuildResultPage(state_, pages_, wait_);
            if (resultPage.Opening == IndexOpening::Unreadable) return *this;
            Search().Results(resultPage);
            if (!result_.FailedPage.isEmpty() || attempt == kResultPageAttempts ||
                !ResultListOutOfDate(state_, pages_.ProgramFolder))
                return *this;
        }
    }

private:
    // A builder run takes far longer than writing two pages, so the index is not
    // replaced more than once while they are written; the loop must end all the same.
    static constexpr int kResultPageAttempts = 3;

    // Runs write unless an earlier step failed; true when it wrote its page. A page not
    // written (failed, or missing an input) leaves the previous one on screen.
    template <typename Writer>
    bool Step(const Writer& write, const char* name) {
        if (!result_.FailedPage.isEmpty()) return false;
        const int written = write();
        if (written == kPageWriteFailed)
            result_.FailedPage = pages_.PagePath(QString::fromLatin1(name));
        return written == kPageWritten;
    }

    SearchState& state_;
    const PageSettings& pages_;
    CommandReplacementWait& wait_;
    DispatchResult& result_;
};

void SearchCommand(const QString& decodedUrl, SearchState& state, const PageSettings& pages,
                   CommandReplacementWait& wait, DispatchResult& result) {
    const QString text = GetUrlParam(QStringLiteral("KEYWORD"), decodedUrl);
    if (text != state.KeywordText) {
        state.KeywordText = text;
        SearchAndSort(state, pages.ProgramFolder, text, wait);
    }
    PageRun run(state, pages, wait, result);
    if (!text.isEmpty()) {
        state.CurrentPage = 0;
        run.ResultPages();
    } else {
        state.ResultList.clear();
        state.SearchedText.clear();
        run.Home().Search();
    }
}

void DocumentCommand(const QString& decodedUrl, const SearchState& state,
                     const std::function<int(const QString&)>& action) {
    const int num = UrlNumber(QStringLiteral("NUM"), decodedUrl);
    if (num < 0 || num >= state.ShownList.size() || !action) return;
    action(GetField(state.ShownList.at(num), ResultLineField(kPathField)));
}

}  // namespace

DispatchResult DispatchNavigation(const QString& url, SearchState& state, const PageSettings& pages,
                                  const DocumentActions& documents) {
    DispatchResult result;
    // A command reads the index several times (searches, pages, attempts); a replacement
    // under way holds all of them up together for one wait at most.
    CommandReplacementWait replacementWait;
    const QString decoded = DecodeNavigationUrl(url);
    const QString com = GetUrlParam(QStringLiteral("COM"), decoded);
    if (com == QLatin1String("SEARCH")) {
        result.Command = UrlCommand::Search;
        SearchCommand(decoded, state, pages, replacementWait, result);
    } else if (const int sortKey = UrlNumber(QStringLiteral("sort"), decoded); sortKey >= 0) {
        result.Command = UrlCommand::Sort;
        state.SortKey = sortKey;
        SortWholeList(state);
        PageRun(state, pages, replacementWait, result).ResultPages();
    } else if (const int page = UrlNumber(QStringLiteral("page"), decoded); page >= 0) {
        result.Command = UrlCommand::Page;
        state.CurrentPage = page;
        PageRun(state, pages, replacementWait, result).ResultPages();
    } else if (com == QLatin1String("OPEN")) {
        result.Command = UrlCommand::Open;
        result.Cancel = true;
        DocumentCommand(decoded, state, documents.OpenDocument);
    } else if (com == QLatin1String("SAVE")) {
        result.Command = UrlCommand::Save;
        result.Cancel = true;
        DocumentCommand(decoded, state, documents.SaveDocumentAs);
    }
    return result;
}
