// Every message of srep.txt and the UpdateLog, byte for byte, and progress lines that
// are coalesced but never lost.
#include "quorvel/status_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <chrono>
#include <functional>

#include "platform/local_time.h"
#include "tests/support/folder_sync_recorder.h"
#include "tests/support/test_files.h"
#include "tests/support/wait_until.h"

namespace {

using testing_support::TempFolder;

// Fixture for every test below: the clock is pinned so that each message's timestamp is the same
// known value. `status` holds progress lines for a window of zero, so each one reaches srep.txt as
// soon as it is written.
class StatusFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Every expected line below starts with this pinned time, written as "2013-01-18
        // 09:05:03".
        platform::SetClockForTests([] { return QDateTime(QDate(2013, 1, 18), QTime(9, 5, 3)); });
    }
    // An empty function goes back to the real clock. Without it, the pinned time would carry over
    // into tests that run later.
    void TearDown() override { platform::SetClockForTests({}); }

    // srep.txt is read whole. Each message replaces the file's content, so this is always the
    // latest message alone.
    QByteArray Written() const { return folder.read("srep.txt"); }

    // `folder` must stay declared before `status`: members are built in declaration order, and
    // `status` takes `folder.path()` in its initializer.
    TempFolder folder;
    // Progress lines written at once, so that each can be read back.
    StatusFile status{folder.path(), std::chrono::milliseconds(0)};
};

// Each case pairs one message with its exact bytes, down to the spaces after the timestamp and the
// closing CRLF.
TEST_F(StatusFileTest, EveryStatusLineExactly) {
    // The function writes one message to a given StatusFile. `expected` is the whole of srep.txt
    // afterwards.
    struct Case {
        std::function<void(StatusFile&)> write;
        const char* expected;
    };
    // The second progress case checks that a non-ASCII path is written out as UTF-8 bytes.
    const Case cases[] = {
        {[](StatusFile& s) { s.WriteConverterMissing(); },
         "2013-01-18 09:05:03  xdoc2txt does not install.\r\n"},
        {[](StatusFile& s) { s.WriteFileOpenError(WorkingFile::TextStore); },
         "2013-01-18 09:05:03  File open error. (_sindex.dat)\r\n"},
        {[](StatusFile& s) { s.WriteFileOpenError(WorkingFile::List); },
         "2013-01-18 09:05:03  File open error.(_sindexi.dat)\r\n"},
        {[](StatusFile& s) { s.WriteFileOpenError(WorkingFile::FoldedStore); },
         "2013-01-18 09:05:03 File open error. (_sindexc.dat)\r\n"},
        {[](StatusFile& s) { s.WriteCreatingFileList(); },
         "2013-01-18 09:05:03  Creating search file list...\r\n"},
        {[](StatusFile& s) { s.WriteWorkingFileOpenError(); },
         "2013-01-18 09:05:03 Working index file open error.\r\n"},
        {[](StatusFile& s) { s.WriteProgress(2, 3, QStringLiteral("/docs/memo.txt")); },
         "2013-01-18 09:05:03  Create index... (2/3)   /docs/memo.txt\r\n"},
        {[](StatusFile& s) { s.WriteProgress(1000, 12345, QStringLiteral("/d/\u65e5.txt")); },
         "2013-01-18 09:05:03  Create index... (1000/12345)   /d/\xe6\x97\xa5.txt\r\n"},
        {[](StatusFile& s) { s.WriteAlreadyRunning(); },
         "2013-01-18 09:05:03  Index update is already running.\r\n"},
        {[](StatusFile& s) { s.WriteSettingsOpenError(); },
         "2013-01-18 09:05:03  File open error. (quorvel.ini)\r\n"},
        {[](StatusFile& s) { s.WriteIndexWriteError(); },
         "2013-01-18 09:05:03  Index file write error. The previous index was kept.\r\n"},
        {[](StatusFile& s) { s.WriteIndexReplaceError(PutInPlaceResult::PreviousKept); },
         "2013-01-18 09:05:03  Index file replace error. The previous index was kept.\r\n"},
        {[](StatusFile& s) { s.WriteIndexReplaceError(PutInPlaceResult::IndexRemoved); },
         "2013-01-18 09:05:03  Index file replace error. The index was removed.\r\n"},
        {[](StatusFile& s) { s.WriteRunStopped(StatusFile::StopCause::OutOfMemory); },
         "2013-01-18 09:05:03  Memory allocation error. Index update stopped.\r\n"},
        {[](StatusFile& s) { s.WriteRunStopped(StatusFile::StopCause::UnexpectedError); },
         "2013-01-18 09:05:03  Unexpected error. Index update stopped.\r\n"},
        {[](StatusFile& s) { s.WriteRunStopped(StatusFile::StopCause::Interrupted); },
         "2013-01-18 09:05:03  Interrupted. Index update stopped.\r\n"},
        {[](StatusFile& s) { s.WriteRunStopped(StatusFile::StopCause::ConverterStartError); },
         "2013-01-18 09:05:03  Converter start error. Index update stopped.\r\n"},
    };
    // Comparing the whole file after each case proves that a message replaces the previous one
    // instead of being appended.
    for (const Case& c : cases) {
        // Each case a run of its own, its progress lines written at once.
        StatusFile run(folder.path(), std::chrono::milliseconds(0));
        c.write(run);  // each replaces the previous one whole
        EXPECT_EQ(Written(), QByteArray(c.expected));
    }
    // Hidden files are listed too, so the only files left in the folder are the lock file and
    // srep.txt.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList({"srep.lock", "srep.txt"}));
}

// A refused run may replace a progress line of the run at work, but never a message that run wrote
// last.
TEST_F(StatusFileTest, ARefusedRunNeverWritesOverTheLastMessageOfTheRunAtWork) {
    // Built with the one-argument constructor, so its default progress window applies.
    StatusFile refused(folder.path());
    status.WriteProgress(1, 2, QStringLiteral("/docs/a.txt"));
    refused.WriteAlreadyRunning();  // the run at work is in the middle: this says so
    EXPECT_EQ(Written(), QByteArray("2013-01-18 09:05:03  Index update is already running.\r\n"));
    // Each kind of last message is tried in turn: the UpdateLog, a write error and a stop.
    const struct {
        const char* name;
        std::function<void(StatusFile&)> write;
    } lastMessages[] = {
        {"UpdateLog", [](StatusFile& s) { s.WriteUpdateLog(2, {}, {}); }},
        {"write error", [](StatusFile& s) { s.WriteIndexWriteError(); }},
        {"stopped", [](StatusFile& s) { s.WriteRunStopped(StatusFile::StopCause::OutOfMemory); }},
    };
    // Each pass has its own run at work. It writes its last message, and a refused run then tries
    // to write over it.
    for (const auto& last : lastMessages) {
        StatusFile atWork(folder.path());
        last.write(atWork);
        const QByteArray written = Written();
        // This temporary StatusFile is destroyed at the end of the statement, while `atWork` is
        // still alive.
        StatusFile(folder.path()).WriteAlreadyRunning();  // the run at work has not ended yet
        EXPECT_EQ(Written(), written) << last.name;
    }
}

// A run refused while another worked may come to write its message only after that run
// has ended and let go of its locks: the log it left stays all the same.
TEST_F(StatusFileTest, ARefusedRunNeverWritesOverTheLogOfARunThatHasEnded) {
    // This run's StatusFile is gone by the next line, so the log is what a run that has already
    // ended leaves behind.
    StatusFile(folder.path()).WriteUpdateLog(2, {}, {});
    const QByteArray log = Written();
    StatusFile(folder.path()).WriteAlreadyRunning();
    EXPECT_EQ(Written(), log);
}

// The update log replaces the pending progress line. Each folder and each type goes on a line of
// its own, and each section header follows a blank CRLF line.
TEST_F(StatusFileTest, UpdateLogWithFoldersAndTypes) {
    status.WriteProgress(3, 3, QStringLiteral("/docs/c.txt"));
    status.WriteUpdateLog(3, {QStringLiteral("/home/u/docs/"), QStringLiteral("/d/\u65e5/")},
                          {QStringLiteral(".doc"), QStringLiteral(".pdf")});
    EXPECT_EQ(Written(), QByteArray("\r\n[Update Log]\r\n"
                                    "2013-01-18 09:05:03  Search index was created.(3 files)\r\n"
                                    "\r\n[Search folder]\r\n"
                                    "/home/u/docs/\r\n/d/\xe6\x97\xa5/\r\n"
                                    "\r\n[Search file type]\r\n"
                                    ".doc\r\n.pdf\r\n"));
}

// The fourth argument, 18, adds the "Index is full" line after a blank line. The other update-log
// tests pass no such count, and their text has no such line.
TEST_F(StatusFileTest, UpdateLogOfAFullIndexSaysHowManyDocumentsLostTheirText) {
    status.WriteUpdateLog(2100, {QStringLiteral("/d/")}, {QStringLiteral(".txt")}, 18);
    EXPECT_EQ(Written(), QByteArray("\r\n[Update Log]\r\n"
                                    "2013-01-18 09:05:03  Search index was created.(2100 files)\r\n"
                                    "\r\n[Search folder]\r\n"
                                    "/d/\r\n"
                                    "\r\n[Search file type]\r\n"
                                    ".txt\r\n"
                                    "\r\n"
                                    "Index is full. 18 files were listed without their text.\r\n"));
}

// With empty lists, both section headers are still written, with nothing under them.
TEST_F(StatusFileTest, UpdateLogWithoutFoldersAndTypes) {
    status.WriteUpdateLog(0, {}, {});
    EXPECT_EQ(Written(), QByteArray("\r\n[Update Log]\r\n"
                                    "2013-01-18 09:05:03  Search index was created.(0 files)\r\n"
                                    "\r\n[Search folder]\r\n"
                                    "\r\n[Search file type]\r\n"));
}

// Progress lines are held back for the window. The message that comes before them is written at
// once.
TEST_F(StatusFileTest, ProgressLinesWaitForTheWindowAndTheLatestIsNeverLost) {
    {
        // A window of one hour means that no progress line reaches disk by time while this block
        // runs.
        StatusFile coalescing(folder.path(), std::chrono::hours(1));
        coalescing.WriteCreatingFileList();
        coalescing.WriteProgress(1, 3, QStringLiteral("/docs/a.txt"));
        // This line supersedes 1/3, so 1/3 is never written at all.
        coalescing.WriteProgress(2, 3, QStringLiteral("/docs/b.txt"));
        // Within the window: not on disk yet.
        EXPECT_EQ(Written(), QByteArray("2013-01-18 09:05:03  Creating search file list...\r\n"));
    }
    // Written when the run's status file goes away, whatever way the run ended.
    EXPECT_EQ(Written(),
              QByteArray("2013-01-18 09:05:03  Create index... (2/3)   /docs/b.txt\r\n"));

    // A window of 5 ms runs out while the test waits. The held line then has to be written with no
    // later call to prompt it.
    StatusFile quick(folder.path(), std::chrono::milliseconds(5));
    quick.WriteProgress(3, 3, QStringLiteral("/docs/c.txt"));
    const QByteArray third("2013-01-18 09:05:03  Create index... (3/3)   /docs/c.txt\r\n");
    // WaitUntil polls for the line. The check on the next line reports the failure if the line
    // never arrives.
    testing_support::WaitUntil([&] { return Written() == third; });
    EXPECT_EQ(Written(), third);  // a line that stands is written without another call
    // The update log replaces the progress line. The listing after it shows that no other file,
    // hidden or not, was left behind.
    quick.WriteUpdateLog(0, {}, {});
    EXPECT_TRUE(Written().startsWith("\r\n[Update Log]\r\n"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList({"srep.lock", "srep.txt"}));
}

// Every message but a progress line is durable once written: the folder is synced after
// the file is in place. Progress lines, one per document, are not waited for.
TEST_F(StatusFileTest, MessagesButProgressLinesSyncTheFolderOnceInPlace) {
    // The recorder notes the content of srep.txt each time the folder is synced. The notes show
    // which messages were synced, and with what text in place.
    testing_support::FolderSyncRecorder syncs(
        [&](const QString&) { return QString::fromUtf8(Written()); });
    status.WriteCreatingFileList();
    status.WriteProgress(1, 2, QStringLiteral("/docs/a.txt"));
    status.WriteProgress(2, 2, QStringLiteral("/docs/b.txt"));
    // The expected notes have three entries: the file-list message, this error and the update log.
    // Neither progress line appears.
    status.WriteIndexWriteError();
    status.WriteUpdateLog(2, {}, {});
    EXPECT_EQ(syncs.notes,
              QStringList({"2013-01-18 09:05:03  Creating search file list...\r\n",
                           "2013-01-18 09:05:03  Index file write error. The previous index "
                           "was kept.\r\n",
                           "\r\n[Update Log]\r\n2013-01-18 09:05:03  Search index was "
                           "created.(2 files)\r\n\r\n[Search folder]\r\n\r\n[Search file "
                           "type]\r\n"}));
}

// A folder named srep.txt, with a file inside it, stands where the status file would go. Writing
// both messages must not disturb it.
TEST_F(StatusFileTest, AMessageThatCannotBeWrittenIsDropped) {
    folder.makeFolder("srep.txt/in-the-way");
    status.WriteCreatingFileList();
    status.WriteUpdateLog(1, {}, {});
    EXPECT_TRUE(folder.exists("srep.txt/in-the-way"));
    // The trailing slash names a folder that does not exist. Writing a message must not create it.
    StatusFile nowhere(folder.file("missing/"));
    nowhere.WriteConverterMissing();
    EXPECT_FALSE(folder.exists("missing"));
}

}  // namespace
