// Reading one result's record from the two stores and turning it into the three texts
// its entry shows: the highlighted file name, path and snippet.
//
// The record is laid out exactly as reading it whole would lay it out: the text store
// delivers up to textLen bytes of text at offset and then up to pathLen bytes of path,
// the folded store as many bytes as the text store delivered, and the folded store's
// counts are the lengths used for both. Only the bytes the scans look at are read,
// though: the path, a few bytes before the snippet to find its first character, and the
// snippet's reach. A document of megabytes costs a few small reads, and the entry is
// byte for byte the one a whole read gives.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <vector>

#include "fendrik/core/search_state.h"

// One store opened for the length of one result page.
class StoreFile {
public:
    bool Open(const QString& path);
    // The open file's descriptor, -1 when it is not open.
    int Handle() const { return file_.handle(); }
    // How many of count bytes at position a read delivers: none for a negative
    // position or count, fewer at the end of the store.
    int Available(qint64 position, int count) const;
    // Reads count bytes at position into dest; bytes that cannot be read become zero.
    void ReadAt(qint64 position, char* dest, int count);

private:
    QFile file_;
    qint64 size_ = 0;
};

// The ResultLine fields that steer the reading (read as numbers, 0 when not numbers).
struct ResultRecordPlace {
    int textLen = 0;
    int pathLen = 0;
    int offset = 0;
    int firstHit = -1;
};

struct ShownRecord {
    QByteArray name;     // highlighted, escaped
    QByteArray path;     // highlighted, escaped
    QByteArray snippet;  // highlighted, escaped, "<" and ">" as blanks
};

// Reads the record at place from both stores, using the state's two buffers for the
// text, and scans it for the state's keywords. A record beyond the stores' end gives
// empty texts. Lengths longer than the buffers are clipped; negative lengths and
// offsets count as no bytes.
ShownRecord ReadShownRecord(StoreFile& textStore, StoreFile& foldedStore,
                            const ResultRecordPlace& place, SearchState& state);
