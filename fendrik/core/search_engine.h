// The search over the index: the search text becomes folded keywords, and every
// document of the index list whose folded text and path, read from the folded store
// as one run of bytes, holds every keyword is listed with its hit count.
//
// How to call: after storing a new search text in state.KeywordText,
// RunSearch(state, programFolder) with the program folder (trailing "/"); then sort
// state.ResultList (result_sort.h) when it holds more than one line.
#pragma once

#include <QString>

#include "fendrik/core/index_read_guard.h"
#include "fendrik/core/search_state.h"

// Runs the search of state.KeywordText over programFolder + "filter/sindexi.dat" and
// programFolder + "filter/sindexc.dat". A text that is empty after trimming changes
// nothing. Otherwise KeywordList becomes the folded keywords and ResultList the
// ResultLines of the first 5000 matching documents in index-list order:
//   hits;;<the index-list line>;;firstHit
// hits being the sum of every keyword's occurrences (at most 2,147,483,647) and
// firstHit the smallest first occurrence of a keyword at a position from 0 to textLen
// inclusive, else -1. Missing or unreadable index files give an empty ResultList and
// no message. TextBuffer is overwritten.
// Returns false when the index could not be read as one set (a replacement of the
// files under way outlasted the wait, index_read_guard.h): ResultList is then empty
// without being a result, since what the index holds is not known. This search waits
// for a replacement under way with an allowance of its own.
bool RunSearch(SearchState& state, const QString& programFolder);
// The same search for text in place of state.KeywordText, which is left as it is,
// waiting within the command's allowance wait.
bool RunSearch(SearchState& state, const QString& programFolder, const QString& text,
               CommandReplacementWait& wait);
