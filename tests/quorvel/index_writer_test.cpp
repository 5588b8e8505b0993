// Appending documents to the working index, copying reused records from the previous
// stores in runs, and telling a record that an old store really holds.
#include "quorvel/index_writer.h"

#include <gtest/gtest.h>

#include <QFile>
#include <csignal>
#include <functional>
#include <optional>

#include "quorvel/stop_signals.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/test_files.h"

namespace {

using testing_support::TempFolder;

// A working index created in a temporary folder and opened for appending.
struct WorkingIndex {
    TempFolder folder;
    IndexFileNames names = IndexFileNamesIn(folder.path());
    WorkingIndexWriter writer{names};
    WorkingIndex() {
        EXPECT_EQ(CreateWorkingFiles(names), std::nullopt);
        EXPECT_TRUE(writer.Open());
    }
    WorkingIndexWriter::Result Append(const QString& entry, QByteArray text, QByteArray path) {
        return writer.AppendDocument(entry, text.data(), static_cast<qint32>(text.size()),
                                     path.data(), static_cast<qint32>(path.size()));
    }
};

TEST(WorkingIndexWriter, WritesRecordsLinesAndFoldedCopiesExactly) {
    WorkingIndex index;
    const QByteArray cjk("/docs/\xe6\x97\xa5\xe6\x9c\xac.txt");  // 16 bytes
    EXPECT_EQ(
        index.Append("/docs/memo.txt;;20130105;;90703;;1234", "hello world", "/docs/memo.txt"),
        WorkingIndexWriter::Result::Appended);
    EXPECT_EQ(index.Append(QString::fromUtf8(cjk) + ";;20130105;;90703;;9", "", cjk),
              WorkingIndexWriter::Result::Appended);
    EXPECT_EQ(index.Append("/docs/z.txt;;20130105;;90703;;0", "", ""),
              WorkingIndexWriter::Result::Appended);
    EXPECT_EQ(index.Append("/docs/k.txt;;20130105;;90703;;3", "\xe3\x82\xab", "/k"),
              WorkingIndexWriter::Result::Appended);
    EXPECT_EQ(index.writer.Offset(), 11 + 14 + 16 + 3 + 2);
    ASSERT_TRUE(index.writer.Close());

    EXPECT_EQ(index.folder.read("_sindexi.dat"),
              QByteArray("/docs/memo.txt;;20130105;;90703;;1234;;11;;14;;0\r\n") + cjk +
                  ";;20130105;;90703;;9;;0;;16;;25\r\n"
                  "/docs/z.txt;;20130105;;90703;;0;;0;;0;;41\r\n"
                  "/docs/k.txt;;20130105;;90703;;3;;3;;2;;41\r\n");
    EXPECT_EQ(index.folder.read("_sindex.dat"),
              QByteArray("hello world/docs/memo.txt") + cjk + "\xe3\x82\xab/k");
    // Katakana KA folds to hiragana KA; lengths and offsets stay the same.
    EXPECT_EQ(index.folder.read("_sindexc.dat"),
              QByteArray("HELLO WORLD/DOCS/MEMO.TXT/DOCS/\xe6\x97\xa5\xe6\x9c\xac.TXT"
                         "\xe3\x81\x8b/K"));
}

TEST(WorkingIndexWriter, CountsTheDocumentsListedWithLessBecauseTheStoresWereFull) {
    WorkingIndex index;
    char none[1] = {};
    char text[] = "abc";
    char path[] = "/a.txt";
    using Result = WorkingIndexWriter::Result;
    // A document that fits, then one listed by its path only after its text was refused
    // (twice, as a reused record and as a converted one), then one that fits again.
    EXPECT_EQ(index.writer.AppendDocument("/a.txt;;1;;1;;1", text, 3, path, 6), Result::Appended);
    EXPECT_EQ(index.writer.AppendDocument("/b.txt;;1;;1;;1", none, kMaxStoreBytes, path, 6),
              Result::StoreFull);
    EXPECT_EQ(index.writer.AppendDocument("/b.txt;;1;;1;;1", none, kMaxStoreBytes - 6, path, 6),
              Result::StoreFull);
    EXPECT_EQ(index.writer.AppendDocument("/b.txt;;1;;1;;1", text, 0, path, 6), Result::Appended);
    EXPECT_EQ(index.writer.AppendDocument("/c.txt;;1;;1;;1", text, 3, path, 6), Result::Appended);
    EXPECT_EQ(index.writer.ListedWithLessForRoom(), 1);
    ASSERT_TRUE(index.writer.Close());
}

TEST(WorkingIndexWriter, ARecordBeyondTheStoreLimitIsRefusedWhole) {
    WorkingIndex index;
    char none[1] = {};
    EXPECT_TRUE(index.writer.Fits(kMaxStoreBytes - 1, 1));
    EXPECT_FALSE(index.writer.Fits(kMaxStoreBytes, 1));
    EXPECT_FALSE(index.writer.Fits(-1, 1));
    EXPECT_EQ(index.writer.AppendDocument("/a.txt;;1;;1;;1", none, kMaxStoreBytes, none, 1),
              WorkingIndexWriter::Result::StoreFull);
    ASSERT_TRUE(index.writer.Close());
    EXPECT_EQ(index.folder.read("_sindexi.dat"), QByteArray());
    EXPECT_EQ(index.folder.read("_sindex.dat"), QByteArray());
}

// A working index whose one store is already past the size this process may write
// (RLIMIT_FSIZE): every write to it fails as on a full disk, while the others succeed.
struct FullStoreIndex {
    TempFolder folder;
    IndexFileNames names = IndexFileNamesIn(folder.path());
    std::optional<WorkingIndexWriter> writer;
    std::optional<testing_support::FileSizeLimit> full;
    explicit FullStoreIndex(QString IndexFileNames::*store) {
        EXPECT_EQ(CreateWorkingFiles(names), std::nullopt);
        testing_support::WriteFileBytes(names.*store, QByteArray(4096, 'x'));
        writer.emplace(names);
        EXPECT_TRUE(writer->Open());
        full.emplace(1024);
    }
};

TEST(WorkingIndexWriter, AFailedWriteMakesTheWorkingIndexUnusable) {
    FullStoreIndex index(&IndexFileNames::WorkingTextStore);
    WorkingIndexWriter& writer = *index.writer;
    QByteArray text("abc"), path("/a.txt");
    EXPECT_EQ(writer.AppendDocument("/a.txt;;1;;1;;1", text.data(), 3, path.data(), 6),
              WorkingIndexWriter::Result::WriteFailed);
    EXPECT_EQ(writer.AppendDocument("/b.txt;;1;;1;;1", text.data(), 0, path.data(), 0),
              WorkingIndexWriter::Result::WriteFailed);
    EXPECT_FALSE(writer.Close());
}

TEST(WorkingIndexWriter, OpenNeedsTheCreatedWorkingFiles) {
    TempFolder folder;
    WorkingIndexWriter writer(IndexFileNamesIn(folder.path()));
    EXPECT_FALSE(writer.Open());
    EXPECT_FALSE(folder.exists("_sindex.dat"));
}

// A previous index of four records (text, path): "aa" "/a", "bbb" "/b", "" "/c", "dddd" "/d",
// as a run writes them, and the same stores opened for reuse.
struct PreviousStores {
    TempFolder folder;
    IndexFileNames names = IndexFileNamesIn(folder.path());
    OldStores old;
    const QByteArray text = "aa/abbb/b/cdddd/d";
    // textLen, pathLen, offset
    static constexpr RecordPlace kPlaces[] = {{2, 2, 0}, {3, 2, 4}, {0, 2, 9}, {4, 2, 11}};
    PreviousStores() {
        folder.write("sindex.dat", text);
        folder.write("sindexc.dat", text.toUpper());
        EXPECT_TRUE(old.Open(names));
    }
};

TEST(OldStores, HoldRecordOnlyWhereBothStoresHoldThatDocumentsPath) {
    PreviousStores previous;
    struct Case {
        RecordPlace place;  // textLen, pathLen, offset
        const char* path;
        bool held;
    };
    const Case cases[] = {
        {{2, 2, 0}, "/a", true},
        {{3, 2, 4}, "/b", true},
        {{0, 2, 9}, "/c", true},
        {{4, 2, 11}, "/d", true},
        {{3, 2, 0}, "/b", false},  // offset zeroed: another record's bytes
        {{4, 2, 0}, "/d", false},
        {{3, 2, 4}, "/a", false},   // the place of another document
        {{3, 1, 4}, "/b", false},   // path length other than the path's
        {{5, 2, 11}, "/d", false},  // past the end of the stores
        {{2, 2, -1}, "/a", false},
        {{-2, 2, 0}, "/a", false},
        {{2, 4096, 0}, "/a", false},       // longer than any path
        {{5'000'000, 2, 0}, "/a", false},  // longer than any record
    };
    for (const Case& c : cases)
        EXPECT_EQ(previous.old.HoldRecord(c.place, c.path), c.held)
            << c.place.offset << " " << c.place.textLen << " " << c.path;

    // The folded store must hold the folded path at the same place.
    previous.folder.write("sindexc.dat", "AA/XBBB/B/CDDDD");
    OldStores damaged;
    ASSERT_TRUE(damaged.Open(previous.names));
    EXPECT_FALSE(damaged.HoldRecord({2, 2, 0}, "/a"));
    EXPECT_TRUE(damaged.HoldRecord({3, 2, 4}, "/b"));
    EXPECT_FALSE(damaged.HoldRecord({4, 2, 11}, "/d"));  // the folded store ends before it
}

TEST(OldStores, OpenNeedsBothStores) {
    PreviousStores previous;
    QFile::remove(previous.names.FoldedStore);
    OldStores old;
    EXPECT_FALSE(old.Open(previous.names));
    EXPECT_FALSE(old.IsOpen());
    EXPECT_FALSE(old.Text().IsOpen());
}

// Documents of a new run: a number from 0 to 3 reuses that old record, a letter is a
// new document with that text and path "/<letter>".
TEST(WorkingIndexWriter, ReusedRecordsGiveTheBytesOfARunThatCopiesThemOneByOne) {
    const struct {
        const char* documents;
        bool storesUnchanged;
    } cases[] = {
        {"0123", true},    // nothing changed
        {"", false},       // everything removed
        {"012", false},    // the last removed: the stores end earlier
        {"0x23", false},   // one changed in the middle
        {"x0123", false},  // one added at the start: every offset moves
        {"0123y", false},  // one added at the end
        {"3210", false},   // moved
        {"01223", false},  // one listed twice
        {"023", false},    // one removed in the middle
        {"xy", false},     // nothing reused
    };
    for (const auto& c : cases) {
        PreviousStores previous;
        WorkingIndex index;
        QByteArray expectedText, expectedList;
        qint32 offset = 0;
        bool writtenYet = false;
        for (const char* d = c.documents; *d; ++d) {
            const QString entry = QStringLiteral("/%1;;1;;1;;1").arg(QLatin1Char(*d));
            if (*d >= '0' && *d <= '3') {
                const int k = *d - '0';
                const RecordPlace place = PreviousStores::kPlaces[k];
                writtenYet = writtenYet || place.offset != offset;
                EXPECT_EQ(index.writer.AppendReused(entry, previous.old, place),
                          WorkingIndexWriter::Result::Appended);
                expectedText += previous.text.mid(place.offset, place.textLen + place.pathLen);
                expectedList += IndexListLine(entry, place.textLen, place.pathLen, offset);
                offset += place.textLen + place.pathLen;
            } else {
                const QByteArray text(3, *d);
                const QByteArray path = "/" + QByteArray(1, *d);
                EXPECT_EQ(index.Append(entry, text, path), WorkingIndexWriter::Result::Appended);
                expectedText += text + path;
                expectedList += IndexListLine(entry, 3, 2, offset);
                offset += 5;
                writtenYet = true;
            }
            // While every record so far lies where it lay, nothing reaches the stores.
            if (!writtenYet) {
                EXPECT_EQ(index.folder.read("_sindex.dat"), QByteArray()) << c.documents;
            }
        }
        ASSERT_TRUE(index.writer.Close()) << c.documents;
        EXPECT_EQ(index.writer.StoresUnchanged(), c.storesUnchanged) << c.documents;
        EXPECT_EQ(index.folder.read("_sindexi.dat"), expectedList) << c.documents;
        if (c.storesUnchanged) {
            EXPECT_EQ(index.folder.read("_sindex.dat"), QByteArray()) << c.documents;
            EXPECT_EQ(index.folder.read("_sindexc.dat"), QByteArray()) << c.documents;
        } else {
            EXPECT_EQ(index.folder.read("_sindex.dat"), expectedText) << c.documents;
            EXPECT_EQ(index.folder.read("_sindexc.dat"), expectedText.toUpper()) << c.documents;
        }
    }
}

TEST(WorkingIndexWriter, AReusedRecordBeyondTheStoreLimitIsRefused) {
    PreviousStores previous;
    WorkingIndex index;
    EXPECT_EQ(index.writer.AppendReused("/a;;1;;1;;1", previous.old, {kMaxStoreBytes, 2, 0}),
              WorkingIndexWriter::Result::StoreFull);
    ASSERT_TRUE(index.writer.Close());
    EXPECT_EQ(index.folder.read("_sindexi.dat"), QByteArray());
}

TEST(WorkingIndexWriter, AFailedCopyMakesTheWorkingIndexUnusable) {
    PreviousStores previous;
    FullStoreIndex index(&IndexFileNames::WorkingFoldedStore);
    WorkingIndexWriter& writer = *index.writer;
    EXPECT_EQ(writer.AppendReused("/b;;1;;1;;1", previous.old, {3, 2, 4}),
              WorkingIndexWriter::Result::Appended);  // copied later, in one step
    EXPECT_FALSE(writer.Close());
    EXPECT_FALSE(writer.StoresUnchanged());
}

// Reused records may be most of a store of gigabytes: a run told to stop does not copy
// them first, whether the copy comes with the next new document or at the close.
TEST(WorkingIndexWriter, AStopSignalEndsACopyOfReusedRecordsBeforeItsNextStep) {
    const struct {
        const char* name;
        std::function<void(WorkingIndex&)> copy;
    } cases[] = {
        {"a new document", [](WorkingIndex& index) { index.Append("/x;;1;;1;;1", "xxx", "/x"); }},
        {"the close", [](WorkingIndex& index) { index.writer.Close(); }},
    };
    for (const auto& c : cases) {
        PreviousStores previous;
        WorkingIndex index;
        const StopSignals caught;
        EXPECT_EQ(index.writer.AppendReused("/b;;1;;1;;1", previous.old, {3, 2, 4}),
                  WorkingIndexWriter::Result::Appended);  // copied later
        std::raise(SIGTERM);
        EXPECT_THROW(c.copy(index), RunInterrupted) << c.name;
        EXPECT_EQ(index.folder.read("_sindex.dat"), QByteArray()) << c.name;
        EXPECT_EQ(index.folder.read("_sindexc.dat"), QByteArray()) << c.name;
    }
}

}  // namespace
