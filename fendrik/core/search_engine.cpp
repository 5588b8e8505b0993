// The scan of the index: the index list is read whole, then each listed document's
// folded record is read from the folded store and matched against every keyword
// (AND rule). Only fields 4 to 6 of a line steer the scan; documents are never opened.
#include "fendrik/core/search_engine.h"

#include <QFile>
#include <QStringList>
#include <QStringView>
#include <vector>

#include "fendrik/core/folded_store_reader.h"
#include "fendrik/core/occurrence_count.h"
#include "fendrik/core/search_keywords.h"
#include "platform/text_helpers.h"
#include "platform/utf8_lines.h"

namespace {

constexpr int kMaxResults = 5000;

// Where a document's record lies in the stores: fields 4 to 6 of its index-list line.
struct RecordPlace {
    int textLen = 0;
    int pathLen = 0;
    int offset = 0;
};

// The line's fields 4, 5 and 6 as GetField and a conversion with default 0 read them,
// found in one pass and without copying the line.
RecordPlace ReadRecordPlace(QStringView line) {
    int values[3] = {0, 0, 0};
    qsizetype start = 0;
    for (int field = 0; field <= 6; ++field) {
        const qsizetype separator = start < 0 ? -1 : line.indexOf(u";;", start);
        if (field >= 4) {
            if (start < 0) break;
            const QStringView text = separator < 0 ? line.mid(start) : line.mid(start, separator - start);
            values[field - 4] =
                platform::StrToIntDef(QString::fromRawData(text.data(), text.size()), 0);
        }
        start = separator < 0 ? -1 : separator + 2;
    }
    return {values[0], values[1], values[2]};
}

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
    QStringList indexList;
    if (QFile::exists(filter + QStringLiteral("sindexi.dat"))) {
        try {
            indexList = platform::LoadUtf8Lines(filter + QStringLiteral("sindexi.dat"));
        } catch (const platform::FileOpenError&) {
            return;  // an index list that exists but cannot be read finds nothing
        }
    }
    FoldedStoreReader store(state.TextBuffer.get(), SearchState::kBufferSize);
    if (!store.Open(filter + QStringLiteral("sindexc.dat"))) return;

    std::vector<KeywordMatcher> matchers;
    matchers.reserve(state.KeywordList.size());
    for (const QByteArray& keyword : state.KeywordList) matchers.emplace_back(keyword);

    for (const QString& line : indexList) {
        const RecordPlace place = ReadRecordPlace(line);
        const FoldedRecord record = store.Read(place.offset, place.textLen, place.pathLen);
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
        state.ResultList.append(QString::number(hits) + QStringLiteral(";;") + line +
                                QStringLiteral(";;") + QString::number(firstHit));
        if (state.ResultList.size() >= kMaxResults) break;
    }
}
