// The search never reads a mixed index: after a run was killed at any point of the
// replacement of the index files, a search finds what the previous index or the new one
// holds, never a list of one run read over the store of another; while a run replaces
// the files, a search waits for it or finds nothing.
#include "fendrik/core/index_read_guard.h"

#include <gtest/gtest.h>

#include <QFile>
#include <cstdio>

#include "fendrik/core/search_engine.h"
#include "platform/file_lock.h"
#include "platform/file_ops.h"
#include "quorvel/index_files.h"
#include "quorvel/index_writer.h"
#include "tests/fendrik/stuck_replacement.h"
#include "tests/support/interrupted_replacement.h"
#include "tests/support/test_files.h"

namespace {

using testing_support::PutInPlaceAndCrashAfter;
using testing_support::TempProgramFolder;

struct Document {
    const char* path;
    QByteArray text;
};

// The previous index (in place) and a new one (as working files), of other documents
// with other lengths, so that a list of one read over a store of the other goes wrong.
const Document kOld[] = {{"/old/a.txt", "alpha shared"}, {"/old/b.txt", "shared bravo"}};
const Document kNew[] = {{"/new/long name c.txt", "a much longer charlie text, shared"},
                         {"/new/d.txt", "delta"},
                         {"/new/e.txt", "echo shared"}};

template <std::size_t N>
void WriteWorkingIndex(const IndexFileNames& names, const Document (&documents)[N]) {
    ASSERT_EQ(CreateWorkingFiles(names), std::nullopt);
    WorkingIndexWriter writer(names);
    ASSERT_TRUE(writer.Open());
    for (const Document& d : documents) {
        QByteArray text = d.text;
        QByteArray path(d.path);
        ASSERT_EQ(writer.AppendDocument(FileListEntry(QString::fromUtf8(d.path), 1357376823, 1),
                                        text.data(), static_cast<qint32>(text.size()), path.data(),
                                        static_cast<qint32>(path.size())),
                  WorkingIndexWriter::Result::Appended);
    }
    ASSERT_TRUE(writer.Close());
}

class IndexReadGuardTest : public ::testing::Test {
protected:
    void SetUp() override {
        WriteWorkingIndex(names, kOld);
        ASSERT_EQ(PutWorkingFilesInPlace(names), PutInPlaceResult::Done);
        oldResults = Search("shared");
        WriteWorkingIndex(names, kNew);
    }

    QStringList Search(const QString& text) {
        SearchState state;
        state.KeywordText = text;
        RunSearch(state, program.path());
        return state.ResultList;
    }

    TempProgramFolder program;
    IndexFileNames names = IndexFileNamesIn(program.filter());
    QStringList oldResults;
};

TEST_F(IndexReadGuardTest, ASearchAfterARunKilledMidwayReadsThePreviousIndexWhole) {
    ASSERT_EQ(oldResults.size(), 2);
    for (int replacements = 0; replacements < 3; ++replacements) {
        PutInPlaceAndCrashAfter(names, replacements);
        EXPECT_EQ(Search("shared"), oldResults) << replacements;
        EXPECT_FALSE(ReplacementIsMarked(names)) << replacements;  // repaired for good
        WriteWorkingIndex(names, kNew);
    }
}

TEST_F(IndexReadGuardTest, ASearchAfterARunKilledBeforeItTidiedUpReadsTheNewIndex) {
    ASSERT_EQ(PutWorkingFilesInPlace(names), PutInPlaceResult::Done);
    const QStringList newResults = Search("shared");
    ASSERT_EQ(newResults.size(), 2);
    ASSERT_NE(newResults, oldResults);
    program.write("filter/sindexi.dat.replacing", "111");  // as if killed just before the end
    EXPECT_EQ(Search("shared"), newResults);
    EXPECT_FALSE(ReplacementIsMarked(names));
}

TEST_F(IndexReadGuardTest, WhileARunReplacesTheIndexASearchWaitsOrFindsNothing) {
    PutInPlaceAndCrashAfter(names, 1);  // the list is new, the stores are old
    const QByteArray list = program.read("filter/sindexi.dat");
    {
        // The run is still at work: it holds the run lock.
        platform::ExclusiveFileLock run;
        ASSERT_EQ(run.tryLock(program.file("filter/quorvel.lock")),
                  platform::ExclusiveFileLock::Result::Locked);
        CommandReplacementWait noWait(std::chrono::milliseconds(0));
        EXPECT_FALSE(PrepareIndexForReading(program.filter(), noWait));
        EXPECT_TRUE(Search("shared").isEmpty());
        SearchState state;
        EXPECT_FALSE(RunSearch(state, program.path(), "shared", noWait));  // says it read nothing
        EXPECT_TRUE(ReplacementIsMarked(names));  // the search leaves the run's files alone
        EXPECT_EQ(program.read("filter/sindexi.dat"), list);
    }
    CommandReplacementWait noWait(std::chrono::milliseconds(0));
    EXPECT_TRUE(PrepareIndexForReading(program.filter(), noWait));
    EXPECT_EQ(Search("shared"), oldResults);
}

// Each reading with an allowance of its own waits its full time for a replacement to
// end; the readings given one command's allowance share that time.
TEST_F(IndexReadGuardTest, ReadingsOfOneCommandShareOneWait) {
    const page_testing::StuckReplacement run(program.filter());
    {
        const page_testing::FakeWaitClock clock;
        EXPECT_TRUE(Search("shared").isEmpty());
        CommandReplacementWait own;
        EXPECT_FALSE(PrepareIndexForReading(program.filter(), own));
        EXPECT_GE(clock.Waited().count(), 2 * kReplacementWaitMs);
    }
    const page_testing::FakeWaitClock clock;
    CommandReplacementWait command;
    for (int reading = 0; reading < 5; ++reading) {
        SearchState state;
        EXPECT_FALSE(RunSearch(state, program.path(), "shared", command)) << reading;
        EXPECT_FALSE(PrepareIndexForReading(program.filter(), command)) << reading;
    }
    EXPECT_GE(clock.Waited().count(), kReplacementWaitMs);
    EXPECT_LE(clock.Waited().count(), kReplacementWaitMs + 10);
    EXPECT_EQ(command.Left().count(), 0);
}

TEST_F(IndexReadGuardTest, FilesReplacedBetweenTheOpensAreNoSet) {
    QFile list(names.List);
    QFile store(names.FoldedStore);
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    ASSERT_TRUE(store.open(QIODevice::ReadOnly));
    const std::vector<OpenedIndexFile> opened = {{list.handle(), names.List},
                                                 {store.handle(), names.FoldedStore}};
    EXPECT_TRUE(OpenedIndexFilesAreOneSet(program.filter(), opened));
    program.write("filter/sindexi.dat.replacing", "111");
    EXPECT_FALSE(OpenedIndexFilesAreOneSet(program.filter(), opened));
    QFile::remove(program.file("filter/sindexi.dat.replacing"));
    ASSERT_TRUE(platform::RenameOver(names.WorkingFoldedStore, names.FoldedStore));
    EXPECT_FALSE(OpenedIndexFilesAreOneSet(program.filter(), opened));
}

}  // namespace
