// Reading records of the folded store (sindexc.dat) for the search. Records lie one
// after another in index-list order, so the reader fills the search's buffer with a
// stretch of the store at a time and hands out records from it; a record outside the
// stretch causes a new read at its own offset.
#pragma once

#include <QFile>
#include <QString>

// One record's bytes as the search matches them.
struct FoldedRecord {
    const char* data = nullptr;
    // Bytes available: fewer than textLen + pathLen at the end of the store, 0 for a
    // record that lies beyond it or whose lengths or offset are negative.
    int size = 0;
    // A record longer than the buffer is held as the start of its text followed by its
    // whole path: positions from keptText on lie pathShift bytes later in the record.
    int keptText = 0;
    int pathShift = 0;

    // The position in the record of a position in data.
    int RecordPosition(int position) const {
        return position >= keptText ? position + pathShift : position;
    }
};

class FoldedStoreReader {
public:
    // buffer of capacity bytes is used for every read and overwritten.
    FoldedStoreReader(char* buffer, int capacity) : buffer_(buffer), capacity_(capacity) {}

    // Opens the store read-only; false when it cannot be opened.
    bool Open(const QString& path);
    // The open file's descriptor, -1 when it is not open.
    int Handle() const { return file_.handle(); }

    // The record of textLen + pathLen bytes at offset. A record longer than the buffer
    // keeps its whole path and as much of its text as fits before it, so the document
    // stays findable by its path (a path longer than the buffer is cut instead).
    // The bytes stay valid until the next call.
    FoldedRecord Read(int offset, int textLen, int pathLen);

private:
    // Reads up to size bytes at offset into to; returns the bytes read.
    int ReadAt(qint64 offset, char* to, int size);

    QFile file_;
    char* buffer_;
    int capacity_;
    // The stretch of the store that buffer_ holds.
    qint64 heldStart_ = 0;
    int heldSize_ = 0;
};
