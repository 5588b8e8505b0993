// The result page page/main.html: for every result of the current page a numbered entry
// with the file name as a link that opens the document, a link that saves a copy, the
// hit count, a snippet around the first hit, the full path, the size and the date, the
// keywords highlighted in name, path and snippet. Its OPEN and SAVE links carry the
// result's position in ResultList, which the navigation dispatch looks up.
#pragma once

#include "fendrik/core/index_read_guard.h"
#include "fendrik/core/page_file.h"
#include "fendrik/core/search_state.h"

// The result page for state.CurrentPage as it would be saved, built apart from saving
// it so that a caller learns whether the index could be read before it writes anything
// else: Lines holds the page when Opening is Opened, nothing otherwise. Uses the
// state's two buffers as scratch space.
struct ResultPageLines {
    IndexOpening Opening = IndexOpening::NotOpened;
    QStringList Lines;
};
ResultPageLines BuildResultPage(SearchState& state, const PageSettings& pages,
                                CommandReplacementWait& wait);

// Saves a built page as page/main.html: kPageWritten, kPageWriteFailed, or
// kPageNotWritten when the page could not be built; the previous page stays unless
// it was written.
int SaveResultPage(const ResultPageLines& page, const PageSettings& pages);

// BuildResultPage and SaveResultPage in one: writes page/main.html for
// state.CurrentPage. kPageNotWritten when either store (filter/sindex.dat,
// filter/sindexc.dat) cannot be opened, or cannot be opened as one set within what wait
// still allows, kPageWriteFailed when the page cannot be saved; in both cases the
// previous page stays. Uses the state's two buffers as scratch space.
int WriteResultPage(SearchState& state, const PageSettings& pages, CommandReplacementWait& wait);
