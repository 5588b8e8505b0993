// Appending documents to the working index and reading records of an old store back.
#include "quorvel/index_writer.h"

#include <gtest/gtest.h>

#include <QFile>
#include <cstring>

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
    WorkingIndexWriter::Result Append(const QString& entry, QByteArray text, QByteArray path,
                                      const FoldRecord& fold = FoldInPlace) {
        return writer.AppendDocument(entry, text.data(), static_cast<qint32>(text.size()),
                                     path.data(), static_cast<qint32>(path.size()), fold);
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

TEST(WorkingIndexWriter, FoldedBytesComeFromTheGivenSource) {
    WorkingIndex index;
    const FoldRecord fromOldStore = [](char* text, qint32 textLen, char* path, qint32 pathLen) {
        std::memset(text, 'T', static_cast<size_t>(textLen));
        std::memset(path, 'P', static_cast<size_t>(pathLen));
        return true;
    };
    index.Append("/a.txt;;20130105;;90703;;1", "abc", "/a.txt", fromOldStore);
    ASSERT_TRUE(index.writer.Close());
    EXPECT_EQ(index.folder.read("_sindex.dat"), QByteArray("abc/a.txt"));
    EXPECT_EQ(index.folder.read("_sindexc.dat"), QByteArray("TTTPPPPPP"));
}

TEST(WorkingIndexWriter, WhenTheFoldedSourceFailsTheWrittenRecordIsFolded) {
    WorkingIndex index;
    const FoldRecord cutShort = [](char* text, qint32, char*, qint32) {
        text[0] = '?';  // half overwritten before the failure
        return false;
    };
    index.Append("/a.txt;;20130105;;90703;;1", "abc", "/a.txt", cutShort);
    index.Append("/b.txt;;20130105;;90703;;1", "de", "/b.txt");
    ASSERT_TRUE(index.writer.Close());
    EXPECT_EQ(index.folder.read("_sindexc.dat"), QByteArray("ABC/A.TXTDE/B.TXT"));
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

TEST(WorkingIndexWriter, AFailedWriteMakesTheWorkingIndexUnusable) {
    TempFolder folder;
    IndexFileNames names = IndexFileNamesIn(folder.path());
    ASSERT_EQ(CreateWorkingFiles(names), std::nullopt);
    WorkingIndexWriter writer(names);
    ASSERT_TRUE(writer.Open());
    testing_support::FileSizeLimit full(2);  // every write past two bytes fails: no space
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

TEST(OldStore, ReadsRecordsAndClipsWhatIsOutOfRange) {
    TempFolder folder;
    folder.write("sindex.dat", "hello world/docs/memo.txtxyz/b");
    OldStore store;
    ASSERT_TRUE(store.Open(folder.file("sindex.dat")));
    char text[16];
    char path[8];
    struct Case {
        qint32 offset, textLen, pathLen;
        RecordLengths expected;
        const char* text;
        const char* path;
    };
    const Case cases[] = {
        {0, 11, 14, {11, 8}, "hello world", "/docs/me"},  // path cut to its buffer
        {25, 3, 2, {3, 2}, "xyz", "/b"},
        {25, 20, 2, {5, 0}, "xyz/b", ""},               // the store ends inside the text
        {0, 20, 2, {16, 2}, "hello world/docs", "o."},  // the path follows the whole text
        {30, 1, 1, {0, 0}, "", ""},                     // at the end
        {-1, 3, 2, {0, 0}, "", ""},
        {0, -5, 5, {0, 5}, "", "hello"},
    };
    for (const Case& c : cases) {
        const RecordLengths got = store.ReadRecord(c.offset, {c.textLen, c.pathLen}, text,
                                                   sizeof text, path, sizeof path);
        EXPECT_EQ(got.textLen, c.expected.textLen) << c.offset << " " << c.textLen;
        EXPECT_EQ(got.pathLen, c.expected.pathLen) << c.offset << " " << c.textLen;
        EXPECT_EQ(QByteArray(text, got.textLen), QByteArray(c.text));
        EXPECT_EQ(QByteArray(path, got.pathLen), QByteArray(c.path));
    }
    EXPECT_FALSE(OldStore().Open(folder.file("missing")));
}

}  // namespace
