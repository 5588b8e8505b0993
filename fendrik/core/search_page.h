// The search frame page page/search.html: the search form with the last search text,
// and once a search text is set, the number of results and the sort links; with more
// than one page of results, the pager. Its form and links are the source of the
// search, sort and page commands that the navigation dispatch reads.
#pragma once

#include "fendrik/core/page_file.h"
#include "fendrik/core/search_state.h"

// Writes page/search.html from the search state; kPageWritten or kPageWriteFailed.
int WriteSearchPage(const SearchState& state, const PageSettings& pages);
