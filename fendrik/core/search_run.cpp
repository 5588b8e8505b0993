// The search of the URL commands and searching again over a replaced index; see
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

void SearchAndSort(SearchState& state, const QString& programFolder, const QString& text) {
    // A text of blanks searches nothing and leaves the list that an earlier text made.
    if (!platform::Trim(text).isEmpty()) {
        state.SearchedIndex = ReadIndexIdentity(programFolder);
        state.SearchedText = text;
    }
    RunSearch(state, programFolder, text);
    SortWholeList(state);
}

bool IndexReplacedSinceSearch(const SearchState& state, const QString& programFolder) {
    return !state.SearchedText.isEmpty() && ReadIndexIdentity(programFolder) != state.SearchedIndex;
}

bool SearchAgainIfIndexReplaced(SearchState& state, const QString& programFolder) {
    if (!IndexReplacedSinceSearch(state, programFolder)) return false;
    // The text that made the list, which KeywordText may no longer hold: the update
    // watcher clears it, and a text of blanks shows the list of the text before.
    SearchAndSort(state, programFolder, state.SearchedText);
    if (state.PageSize > 0) {
        const qsizetype count = state.ResultList.size();
        const int lastPage = count > 0 ? static_cast<int>((count - 1) / state.PageSize) : 0;
        if (state.CurrentPage > lastPage) state.CurrentPage = lastPage;
    }
    return true;
}
