// The URL command protocol of the search window. Everything the user does in the pages
// reaches the program as a navigation: submitting the search form, a sort or page link
// (navigations of the whole window to "index.html?..."), and a result's open or save
// link (navigations of the main frame to "main.html?COM=OPEN&NUM=..." or COM=SAVE).
// DispatchNavigation reads the command from the URL, carries it out on the search state
// and rewrites the pages before the browser goes on.
//
// How the search window calls it, from CppWebBrowser1BeforeNavigate2 for every
// navigation, with url as url.toString(QUrl::FullyEncoded):
//     const DispatchResult r = DispatchNavigation(url, *this, FormHide->Pages(), actions);
//     Cancel = r.Cancel;
// Nothing else is needed to show the new pages: when the navigation is not cancelled,
// the browser loads the frameset it was going to, which reads the rewritten files.
// Navigations without a command (the frameset and its two frames) pass untouched.
#pragma once

#include <QString>
#include <functional>

#include "fendrik/core/page_file.h"
#include "fendrik/core/search_state.h"

// The seam through which the open and save commands reach the window: each takes the
// document's path as the index lists it. Their results are not used. The window fills
// both; tests record the calls.
struct DocumentActions {
    std::function<int(const QString& path)> OpenDocument;
    std::function<int(const QString& path)> SaveDocumentAs;
};

enum class UrlCommand { None, Search, Sort, Page, Open, Save };

struct DispatchResult {
    UrlCommand Command = UrlCommand::None;
    // The navigation must not happen: open and save (the frame keeps its page).
    bool Cancel = false;
    // The page file that could not be written or whose input could not be read; the
    // command stopped there and the pages after it were not written. Empty otherwise.
    // The window may tell the user; the navigation still goes on.
    QString FailedPage;
};

// Carries out the command of one navigation's URL. Exactly one branch runs, tested in
// this order: COM=SEARCH (with KEYWORD), sort=<n>, page=<n>, COM=OPEN, COM=SAVE,
// otherwise nothing. A search runs again only when its text differs from the last one;
// a non-empty text goes back to the first page, an empty one clears the results and
// shows the home page. A command that writes a result page first searches again when
// the index files were replaced since the search that made the list, or that search
// could not read them (search_run.h); a search or a result page that cannot read them
// writes no page.
// Open and save look up NUM in state.ShownList, the list the result page on screen was
// written from (also when a later page could not be written); a NUM that is not a line
// of it opens or copies nothing.
DispatchResult DispatchNavigation(const QString& url, SearchState& state, const PageSettings& pages,
                                  const DocumentActions& documents);
