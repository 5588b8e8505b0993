// Running the search for the URL commands, and keeping every result page true to the
// index its result list came from. A ResultLine holds its document's offsets in the
// stores of the index it was read from; the index builder may replace the index at any
// time (a scheduled update, "Update Index Just Now", a run started elsewhere), and a
// page written from the new stores at the old offsets would show other documents'
// bytes and link to files other than the ones it names.
#pragma once

#include <QString>

#include "fendrik/core/search_state.h"

// Sorts the whole ResultList on SortKey when it holds more than one line.
void SortWholeList(SearchState& state);

// The search command's search: RunSearch for text, then SortWholeList. A text that is
// not empty after trimming is recorded, with the index files as they are just before
// the search opens them, as the search that made ResultList: a replacement during the
// search is then seen by the next command.
void SearchAndSort(SearchState& state, const QString& programFolder, const QString& text);

// True when a search made ResultList and the index files are no longer those it read.
bool IndexReplacedSinceSearch(const SearchState& state, const QString& programFolder);

// When IndexReplacedSinceSearch: the search runs again for the text that made
// ResultList and the list is sorted on SortKey; CurrentPage stays when that page still
// exists, else it becomes the last page. Returns whether it searched.
bool SearchAgainIfIndexReplaced(SearchState& state, const QString& programFolder);
