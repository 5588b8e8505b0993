// A small index for the search program's tests, written by the index builder's own
// code (working files, record writer, putting them in place), so that the tests read
// exactly the bytes a real run leaves behind.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QTimeZone>
#include <stdexcept>

#include "quorvel/index_files.h"
#include "quorvel/index_writer.h"

namespace page_testing {

class IndexFixture {
public:
    // filterFolder ends with "/"; the index files are written there.
    explicit IndexFixture(const QString& filterFolder)
        : names_(IndexFileNamesIn(filterFolder)), writer_(names_) {
        if (CreateWorkingFiles(names_) || !writer_.Open())
            throw std::runtime_error("working files");
    }

    // Appends a document last written on 22 January 2013, 09:07:03 UTC; returns its
    // index-list line without the line end.
    QString Add(const QString& path, QByteArray text, quint64 size = 1234) {
        static const qint64 written =
            QDateTime(QDate(2013, 1, 22), QTime(9, 7, 3), QTimeZone::utc()).toSecsSinceEpoch();
        QByteArray pathBytes = path.toUtf8();
        const QString entry = FileListEntry(path, written, size);
        const qint32 offset = writer_.Offset();
        const qint32 textLen = static_cast<qint32>(text.size());
        const qint32 pathLen = static_cast<qint32>(pathBytes.size());
        if (writer_.AppendDocument(entry, text.data(), textLen, pathBytes.data(), pathLen) !=
            WorkingIndexWriter::Result::Appended)
            throw std::runtime_error("append");
        return QString::fromUtf8(IndexListLine(entry, textLen, pathLen, offset).chopped(2));
    }

    // Puts the index in place as sindexi.dat, sindex.dat and sindexc.dat.
    void Finish() {
        if (!writer_.Close() || PutWorkingFilesInPlace(names_) != PutInPlaceResult::Done)
            throw std::runtime_error("put in place");
    }

private:
    IndexFileNames names_;
    WorkingIndexWriter writer_;
};

// A ResultLine as the search engine builds it: hits ";;" index-list line ";;" firstHit.
inline QString ResultLine(int hits, const QString& indexLine, int firstHit) {
    return QString::number(hits) + ";;" + indexLine + ";;" + QString::number(firstHit);
}

}  // namespace page_testing
