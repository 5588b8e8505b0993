// An index in a temporary program folder for the search engine's tests. Documents are
// written by the index builder's own code (IndexFixture); lines and store bytes that the
// builder never writes can be appended after them to test how the search copes.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <stdexcept>

#include "common/normalise_text.h"
#include "tests/fendrik/index_fixture.h"
#include "tests/support/test_files.h"

class SearchIndexFixture {
public:
    // A document as a run of the index builder stores it: its converted text
    // normalised, then the record and the line written by the builder's writer.
    void AddDocument(const QString& path, QByteArray text) {
        if (!rawLines_.isEmpty() || !rawStore_.isEmpty())
            throw std::logic_error("documents go before raw lines");
        text.resize(NormaliseText(text.data(), static_cast<int>(text.size())));
        storeSize_ += text.size() + path.toUtf8().size();
        builder_->Add(path, text);
    }

    // A line of the index list as given (without its line end), after the documents.
    void AddRawLine(const QString& line) {
        rawLines_ += line.toUtf8();
        rawLines_ += "\r\n";
    }
    // Bytes appended to the folded store as they are, after the documents' records.
    void AppendStoreBytes(const QByteArray& bytes) { rawStore_ += bytes; }

    // Puts the index in place (sindexi.dat, sindex.dat, sindexc.dat in filter/), with
    // the raw lines and bytes appended.
    void Write() {
        builder_->Finish();
        builder_.reset();
        const QString list = QStringLiteral("filter/sindexi.dat");
        const QString store = QStringLiteral("filter/sindexc.dat");
        folder_.write(list, folder_.read(list) + rawLines_);
        folder_.write(store, folder_.read(store) + rawStore_);
    }

    QString programFolder() const { return folder_.path(); }
    const testing_support::TempProgramFolder& folder() const { return folder_; }
    // Bytes of the folded store so far.
    qint64 storeSize() const { return storeSize_ + rawStore_.size(); }

private:
    testing_support::TempProgramFolder folder_;
    std::optional<page_testing::IndexFixture> builder_{std::in_place, folder_.filter()};
    qint64 storeSize_ = 0;
    QByteArray rawLines_;
    QByteArray rawStore_;
};
