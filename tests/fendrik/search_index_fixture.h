// A small index in a temporary program folder for the search engine's tests: lines of
// sindexi.dat and records of sindexc.dat, added one document at a time.
#pragma once

#include <QByteArray>
#include <QString>

#include "common/fold_text.h"
#include "common/normalise_text.h"
#include "tests/support/test_files.h"

class SearchIndexFixture {
public:
    // A document as the index builder lists it: its text normalised and folded, its path
    // folded, the record appended to the folded store and its line to the index list.
    void AddDocument(const QString& path, const QByteArray& text) {
        QByteArray body = text;
        body.resize(NormaliseText(body.data(), static_cast<int>(body.size())));
        body.resize(FoldText(body.data(), static_cast<int>(body.size())));
        QByteArray folded = path.toUtf8();
        folded.resize(FoldText(folded.data(), static_cast<int>(folded.size())));
        AddRawLine(QStringLiteral("%1;;20240105;;90703;;1234;;%2;;%3;;%4")
                       .arg(path)
                       .arg(body.size())
                       .arg(folded.size())
                       .arg(store_.size()));
        store_ += body;
        store_ += folded;
    }

    // A line of the index list as given (without its line end), for lines the index
    // builder never writes.
    void AddRawLine(const QString& line) {
        list_ += line.toUtf8();
        list_ += "\r\n";
    }
    // Bytes appended to the folded store as they are.
    void AppendStoreBytes(const QByteArray& bytes) { store_ += bytes; }

    // Writes sindexi.dat and sindexc.dat into the program folder's filter/.
    void Write() const {
        folder_.write(QStringLiteral("filter/sindexi.dat"), list_);
        folder_.write(QStringLiteral("filter/sindexc.dat"), store_);
    }

    QString programFolder() const { return folder_.path(); }
    const testing_support::TempProgramFolder& folder() const { return folder_; }
    qint64 storeSize() const { return store_.size(); }

private:
    testing_support::TempProgramFolder folder_;
    QByteArray list_;
    QByteArray store_;
};
