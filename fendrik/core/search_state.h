// The search state that the search window owns and the search engine, the result
// sort, the page writers and the index update control share. It lives as long as the
// search window; its two byte buffers are allocated once and never cleared, so bytes
// past the current record are left over from earlier reads.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "common/index_format.h"
#include "fendrik/core/index_identity.h"

struct SearchState {
    // Each buffer holds one record of the index.
    static constexpr int kBufferSize = kMaxRecordBytes;
    // The search stops at this many results; the search page then says so.
    static constexpr int kMaxResults = 5000;

    // ResultLine field on which ResultList is sorted: 0 hits, 1 path, 2 date, 4 size.
    int SortKey = 0;
    // 0-based page of ResultList that the result page shows.
    int CurrentPage = 0;
    // Results per page; never changed.
    int PageSize = 100;
    // The folded UTF-8 keywords of the last search, in the order of the words.
    std::vector<QByteArray> KeywordList;
    // Scratch buffers of the search and the result page, kBufferSize bytes each; never
    // absent (an allocation that fails raises).
    const std::unique_ptr<char[]> TextBuffer{new char[kBufferSize]};
    const std::unique_ptr<char[]> FoldedBuffer{new char[kBufferSize]};
    // The text of the last search command as decoded from its URL.
    QString KeywordText;
    // ResultLines of the last search (at most kMaxResults), in SortKey order.
    QStringList ResultList;
    // The ResultList that the result page on screen was written from: what OPEN and
    // SAVE look their NUM up in. It follows ResultList only when a result page is
    // written; after a failed write the previous page, and its list, stay.
    QStringList ShownList;
    // The search that made ResultList: its text (empty when no search made the list)
    // and the index files as they were just before it read them, none when it could
    // not read them. A result page is written only from that index (search_run.h).
    QString SearchedText;
    std::optional<IndexIdentity> SearchedIndex;
};
