// The scan of the index: the index list is read whole, then each listed document's
// folded record is read from the folded store and matched against every keyword
// (AND rule). Only fields 4 to 6 of a line steer the scan; documents are never opened.
#include "fendrik/core/search_engine.h"

#include <algorithm>
#include <vector>

#include "fendrik/core/folded_store_reader.h"
#include "fendrik/core/index_list_reader.h"
#include "fendrik/core/occurrence_count.h"
#include "fendrik/core/search_keywords.h"
#include "platform/text_helpers.h"

namespace {

constexpr int kMaxResults = 5000;

}  // namespace

void RunSearch(SearchState& state, const QString& programFolder) {
    const QString text = platform::Trim(state.KeywordText);
    if (text.isEmpty()) return;
    state.ResultList.clear();
    if (!state.TextBuffer) return;

    state.KeywordList.clear();
    for (const QString& word : SplitSearchWords(text)) state.KeywordList.push_back(word.toUtf8());
    for (QByteArray& keyword : state.KeywordList) keyword = FoldKeyword(keyword);

    const QString filter = programFolder + QStringLiteral("filter/");
    // A missing or unreadable list has no lines; the search then finds nothing.
    IndexListReader indexList;
    indexList.Open(filter + QStringLiteral("sindexi.dat"));
    FoldedStoreReader store(state.TextBuffer.get(), SearchState::kBufferSize);
    if (!store.Open(filter + QStringLiteral("sindexc.dat"))) return;

    std::vector<KeywordMatcher> matchers;
    matchers.reserve(state.KeywordList.size());
    for (const QByteArray& keyword : state.KeywordList) matchers.emplace_back(keyword);

    QByteArrayView line;
    while (indexList.Next(line)) {
        const RecordPlace place = ReadRecordPlace(line);
        const FoldedRecord record = store.Read(place.offset, place.textLen, place.pathLen);
        // With several keywords, most documents lack one of them: finding that out
        // needs only the first occurrence of the others, not their counts.
        if (matchers.size() > 1 &&
            !std::all_of(matchers.begin(), matchers.end(), [&](const KeywordMatcher& m) {
                return m.Occurs(record.data, record.size);
            }))
            continue;
        int hits = 0;
        int firstHit = -1;
        for (const KeywordMatcher& matcher : matchers) {
            int first = -1;
            const int count = matcher.Count(record.data, record.size, first);
            if (first >= 0) first = record.RecordPosition(first);
            if (first >= 0 && first <= place.textLen && (firstHit == -1 || firstHit > first))
                firstHit = first;
            if (count == 0) {
                hits = 0;
                break;
            }
            hits += count;
        }
        if (hits < 1) continue;
        state.ResultList.append(QString::number(hits) + QStringLiteral(";;") +
                                QString::fromUtf8(line) + QStringLiteral(";;") +
                                QString::number(firstHit));
        if (state.ResultList.size() >= kMaxResults) break;
    }
    // A list with bytes that are not UTF-8 anywhere, also after the last line looked
    // at, has no lines at all.
    if (!indexList.IsValidUtf8()) state.ResultList.clear();
}
