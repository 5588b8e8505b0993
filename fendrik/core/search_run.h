// Running the search for the URL commands, and keeping every result page true to the
// index its result list came from. A ResultLine holds its document's offsets in the
// stores of the index it was read from; the index builder may replace the index at any
// time (a scheduled update, "Update Index Just Now", a run started elsewhere), and a
// page written from the new stores at the old offsets would show other documents'
// bytes and link to files other than the ones it names. A search that could not read
// the index at all (a replacement under way for longer than a command waits) made no
// result: its empty list is never shown as one.
#pragma once

#include <QString>

#include "fendrik/core/index_read_guard.h"
#include "fendrik/core/search_state.h"

// Sorts the whole ResultList on SortKey when it holds more than one line.
void SortWholeList(SearchState& state);

// The search command's search: RunSearch for text, then SortWholeList. A text that is
// not empty after trimming is recorded, with the index files as they are just before
// the search opens them (none when it could not read them), as the search that made
// ResultList: a replacement during the search is then seen by the next command. The
// search waits within wait, the command's allowance.
void SearchAndSort(SearchState& state, const QString& programFolder, const QString& text,
                   CommandReplacementWait& wait);

// True when a search made ResultList but could not read the index: the list is empty
// and says nothing about the index.
bool SearchCouldNotReadIndex(const SearchState& state);

// True when a search made ResultList and it is not a list of the index files as they
// are: the search could not read them, or they were replaced since.
bool ResultListOutOfDate(const SearchState& state, const QString& programFolder);

// When ResultListOutOfDate: the search runs again for the text that made ResultList and
// the list is sorted on SortKey; CurrentPage stays when that page still exists, else it
// becomes the last page. Returns whether it searched.
bool SearchAgainIfOutOfDate(SearchState& state, const QString& programFolder,
                            CommandReplacementWait& wait);
