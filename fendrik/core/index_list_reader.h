// The index list (sindexi.dat) as the search reads it: as UTF-8 lines, of which the
// search takes only the three numbers that place the document's record in the stores
// (ReadRecordPlace, common/index_format.h). A large index lists hundreds of thousands
// of documents and the list is read anew at every search, so the lines are handed out
// in the file's own bytes, a stretch of the file at a time, and become text only for
// the documents that match.
#pragma once

#include <QByteArrayView>
#include <QFile>
#include <QString>
#include <vector>

#include "common/index_format.h"

class IndexListReader {
public:
    // stretchBytes: how much of the file one read takes (tests make it small).
    explicit IndexListReader(int stretchBytes = 1 << 20);

    // Opens the list; false when it is missing or cannot be read (then it has no lines).
    bool Open(const QString& path);
    // The open file's descriptor, -1 when it is not open.
    int Handle() const { return file_.handle(); }

    // The next line without its line end, valid until the next call; false after the
    // last line or at the first bytes that are not valid UTF-8. Lines end at CR LF, a
    // lone CR or a lone LF; a final line end adds no empty line; a leading byte-order
    // mark is skipped.
    bool Next(QByteArrayView& line);

    // Whether the whole file is valid UTF-8, reading what Next has not read yet. A list
    // that is not has no lines at all, so lines handed out before must be disregarded.
    bool IsValidUtf8();

private:
    // Moves the unread bytes to the front of the buffer and appends the next stretch;
    // false at the end of the file.
    bool ReadMore();

    QFile file_;
    std::vector<char> buffer_;
    int stretchBytes_;
    qsizetype begin_ = 0;       // first unread byte in buffer_
    qsizetype end_ = 0;         // end of the bytes in buffer_
    qsizetype checkedEnd_ = 0;  // bytes of buffer_ before this are checked UTF-8
    bool atEnd_ = false;
    bool valid_ = true;
    bool started_ = false;
};
