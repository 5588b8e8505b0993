// Writing a result page of 100 results whose documents hold 5 MB of text each, with the
// index in the page cache (warm): the page is built from the bytes near each snippet,
// not from each document's whole text. The stores (about 1 GB together) are written
// once into a temporary program folder.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <stdexcept>

#include "common/fold_text.h"
#include "fendrik/core/result_page.h"

namespace {

constexpr int kDocuments = 100;
constexpr int kTextBytes = 5'000'000;

// Prose with some Japanese, repeated to fill a document.
QByteArray DocumentText() {
    const QByteArray piece =
        "The quarterly report covers sales in M\xC3\xBC"
        "nchen and Z\xC3\xBCrich, "
        "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE6\x96\x87\xE7\xAB\xA0 "
        "and revision 12 of the plan. ";
    QByteArray text = piece.repeated(kTextBytes / piece.size() + 1);
    text.truncate(kTextBytes);
    return text;
}

QByteArray Folded(QByteArray bytes) {
    bytes.truncate(FoldText(bytes.data(), static_cast<int>(bytes.size())));
    return bytes;
}

// A program folder with the index of the 100 documents and a search state listing them,
// each with its first hit of "memo" at another depth (from the first bytes to the last).
struct LargeIndex {
    QTemporaryDir folder;
    PageSettings pages;
    SearchState state;

    LargeIndex() {
        if (!folder.isValid()) throw std::runtime_error("temporary folder");
        pages = PageSettings{folder.path() + "/", "Fendrik"};
        QDir(folder.path()).mkpath("page");
        QDir(folder.path()).mkpath("filter");
        QFile textStore(pages.FilterPath("sindex.dat"));
        QFile foldedStore(pages.FilterPath("sindexc.dat"));
        if (!textStore.open(QIODevice::WriteOnly) || !foldedStore.open(QIODevice::WriteOnly))
            throw std::runtime_error("stores");
        const QByteArray base = DocumentText();
        qint64 offset = 0;
        for (int i = 0; i < kDocuments; ++i) {
            QByteArray text = base;
            const int firstHit = i * (kTextBytes / kDocuments) + 17;
            text.replace(firstHit, 4, "memo");
            const QByteArray path =
                "/home/user/documents/report-memo-" + QByteArray::number(i) + ".txt";
            const QByteArray record = text + path;
            textStore.write(record);
            foldedStore.write(Folded(text) + Folded(path));
            state.ResultList += QString("%1;;%2;;20130122;;90703;;%3;;%3;;%4;;%5;;%6")
                                    .arg(2)
                                    .arg(QString::fromUtf8(path))
                                    .arg(kTextBytes)
                                    .arg(path.size())
                                    .arg(offset)
                                    .arg(firstHit);
            offset += record.size();
        }
        state.KeywordList = {Folded("memo")};
    }
};

LargeIndex& Index() {
    static LargeIndex index;
    return index;
}

void BM_ResultPageOfHundredLargeDocuments(benchmark::State& run) {
    LargeIndex& index = Index();
    CommandReplacementWait wait;
    WriteResultPage(index.state, index.pages, wait);  // warm the cache
    for (auto _ : run) {
        if (WriteResultPage(index.state, index.pages, wait) != kPageWritten)
            run.SkipWithError("not written");
    }
}
BENCHMARK(BM_ResultPageOfHundredLargeDocuments)->Unit(benchmark::kMillisecond);

}  // namespace
