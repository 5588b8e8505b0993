// The search of the URL commands and searching again over a replaced or unread index; see
// search_run.h.
#include "fendrik/core/search_run.h"

#include "fendrik/core/index_identity.h"
#include "fendrik/core/result_sort.h"
#include "fendrik/core/search_engine.h"
#include "platform/text_helpers.h"

void SortWholeList(SearchState& state) {
    const qsizetype count = state.ResultList.size();
    if (count > 1) SortResults(state.ResultList, state.SortKey, 0, static_cast<int>(count - 1));
}

void SearchAndSort(SearchState& state, const QString& programFolder, const QString& text,
                   CommandReplacementWait& wait) {
    // A text of blanks searches nothing and leaves the list that an earlier text made.
    if (platform::Trim(text).isEmpty()) {
        RunSearch(state, programFolder, text, wait);
    } else {
        const IndexIdentity index = ReadIndexIdentity(programFolder);
        state.SearchedText = text;
        state.SearchedIndex.reset();
        if (RunSearch(state, programFolder, text, wait)) state.SearchedIndex = index;
    }
    SortWholeList(state);
}

bool SearchCouldNotReadIndex(const SearchState& state) {
    return !state.SearchedText.isEmpty() && !state.SearchedIndex;
}

bool ResultListOutOfDate(const SearchState& state, const QString& programFolder) {
    return !state.SearchedText.isEmpty() &&
           (!state.SearchedIndex || ReadIndexIdentity(programFolder) != *state.SearchedIndex);
}

bool SearchAgainIfOutOfDate(SearchState& state, const QString& programFolder,
                            CommandReplacementWait& wait) {
    if (!ResultListOutOfDate(state, programFolder)) return false;
    // The text that made the list, which KeywordText may no longer hold: the update
    // watcher clears it, and a text of blanks shows the list of the text before.
    SearchAndSort(state, programFolder, state.SearchedText, wait);
    // An unread list has no pages: the page asked for stays for the next reading.
    if (state.PageSize > 0 && !SearchCouldNotReadIndex(state)) {
        const qsizetype count = state.ResultList.size();
        const int lastPage = count > 0 ? static_cast<int>((count - 1) / state.PageSize) : 0;
        if (state.CurrentPage > lastPage) state.CurrentPage = lastPage;
    }
    return true;
}
