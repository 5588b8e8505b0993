// The scan of the index: the index list is read line by line, and each listed
// document's folded record is read from the folded store and matched against every
// keyword (AND rule). Only fields 4 to 6 of a line steer the scan; documents are
// never opened.
#include "fendrik/core/search_engine.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "fendrik/core/folded_store_reader.h"
#include "fendrik/core/index_read_guard.h"
#include "fendrik/core/index_list_reader.h"
#include "fendrik/core/occurrence_count.h"
#include "fendrik/core/result_line.h"
#include "fendrik/core/search_keywords.h"
#include "platform/text_helpers.h"

namespace {

// A keyword of the search text with the number of times it was given: its count is
// the same each time, so it is counted once and added that many times.
struct DistinctKeyword {
    QByteArray keyword;
    KeywordMatcher matcher;
    int times;
};

std::vector<DistinctKeyword> DistinctKeywords(const std::vector<QByteArray>& keywords) {
    std::vector<DistinctKeyword> distinct;
    for (const QByteArray& keyword : keywords) {
        const auto at =
            std::find_if(distinct.begin(), distinct.end(),
                         [&](const DistinctKeyword& d) { return d.keyword == keyword; });
        if (at != distinct.end())
            ++at->times;
        else
            distinct.push_back({keyword, KeywordMatcher(keyword), 1});
    }
    return distinct;
}

}  // namespace

bool RunSearch(SearchState& state, const QString& programFolder) {
    CommandReplacementWait wait;
    return RunSearch(state, programFolder, state.KeywordText, wait);
}

bool RunSearch(SearchState& state, const QString& programFolder, const QString& searchText,
               CommandReplacementWait& wait) {
    const QString text = platform::Trim(searchText);
    if (text.isEmpty()) return true;
    state.ResultList.clear();

    state.KeywordList.clear();
    for (const QString& word : SplitSearchWords(text))
        state.KeywordList.push_back(FoldKeyword(word.toUtf8()));

    // Without a keyword (a text of ideographic spaces only) no document can match.
    if (state.KeywordList.empty()) return true;

    const QString filter = IndexFolderOf(programFolder);
    // A missing or unreadable list has no lines; the search then finds nothing.
    IndexListReader indexList;
    FoldedStoreReader store(state.TextBuffer.get(), SearchState::kBufferSize);
    const IndexFileNames names = IndexFileNamesIn(filter);
    const QString& listPath = names.List;
    const QString& storePath = names.FoldedStore;
    const IndexOpening opening =
        OpenIndexAsOneSet(filter, wait, [&]() -> std::vector<OpenedIndexFile> {
            indexList.Open(listPath);
            if (!store.Open(storePath)) return {};
            return {{indexList.Handle(), listPath}, {store.Handle(), storePath}};
        });
    if (opening != IndexOpening::Opened) return opening == IndexOpening::NotOpened;

    const std::vector<DistinctKeyword> keywords = DistinctKeywords(state.KeywordList);

    QByteArrayView line;
    while (indexList.Next(line)) {
        const RecordPlace place = ReadRecordPlace(line);
        const FoldedRecord record = store.Read(place.offset, place.textLen, place.pathLen);
        // With several keywords, most documents lack one of them: finding that out
        // needs only the first occurrence of the others, not their counts.
        if (keywords.size() > 1 &&
            !std::all_of(keywords.begin(), keywords.end(), [&](const DistinctKeyword& k) {
                return k.matcher.Occurs(record.data, record.size);
            }))
            continue;
        qint64 hits = 0;
        int firstHit = -1;
        for (const DistinctKeyword& keyword : keywords) {
            int first = -1;
            const int count = keyword.matcher.Count(record.data, record.size, first);
            if (first >= 0) first = record.RecordPosition(first);
            if (first >= 0 && first <= place.textLen && (firstHit == -1 || firstHit > first))
                firstHit = first;
            if (count == 0) {
                hits = 0;
                break;
            }
            hits += qint64(count) * keyword.times;
        }
        if (hits < 1) continue;
        // Readers take hits as a signed 32-bit number: a larger sum (a keyword given
        // hundreds of times) is written as the largest one, so it still sorts first.
        hits = std::min<qint64>(hits, std::numeric_limits<int>::max());
        state.ResultList.append(MakeResultLine(hits, line, firstHit));
        if (state.ResultList.size() >= SearchState::kMaxResults) break;
    }
    // A list with bytes that are not UTF-8 anywhere, also after the last line looked
    // at, has no lines at all.
    if (!indexList.IsValidUtf8()) state.ResultList.clear();
    return true;
}
