// The index list's line text, the working files' life (created, put in place with the
// previous set kept on failure, deleted) and the loading of an old list.
#include "quorvel/index_files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>
#include <cerrno>
#include <csignal>

#include "platform/file_ops.h"
#include "quorvel/stop_signals.h"
#include "tests/quorvel/test_time.h"
#include "tests/support/folder_sync_recorder.h"
#include "tests/support/interrupted_replacement.h"
#include "tests/support/sync_errors.h"
#include "tests/support/test_files.h"

namespace {

using testing_support::PutInPlaceAndCrashAfter;

using testing_support::TempFolder;

using test_time::UtcSeconds;

// Each entry is the path, the UTC date as YYYYMMDD, the time as an unpadded hour followed by
// two-digit minutes and seconds, and the size, all joined by ";;". So 09:07:03 gives 90703, and
// 00:00:07 gives 00007 ("0", "00", "07"). For sizes, 5 GiB is 5,368,709,120; less 2^32 that leaves
// 1,073,741,824. Likewise 4,294,967,297 leaves 1, and 3,000,000,000 is below 2^32, so it stays
// whole and is not shown negative.
TEST(FileListEntry, DateTimeAndSizeFields) {
    struct Case {
        qint64 seconds;
        quint64 size;
        const char* expected;
    };
    const Case cases[] = {
        {UtcSeconds(2013, 1, 5, 9, 7, 3), 1234, "/docs/memo.txt;;20130105;;90703;;1234"},
        {UtcSeconds(2013, 1, 5, 3, 5, 9), 0, "/docs/memo.txt;;20130105;;30509;;0"},
        {UtcSeconds(1999, 12, 31, 0, 0, 7), 7, "/docs/memo.txt;;19991231;;00007;;7"},
        {UtcSeconds(2024, 2, 29, 23, 59, 59), 1, "/docs/memo.txt;;20240229;;235959;;1"},
        // Sizes keep their low 32 bits: 5 GiB, 4 GiB + 1, and one above 2^31.
        {0, 5ULL << 30, "/docs/memo.txt;;19700101;;00000;;1073741824"},
        {0, 4'294'967'297ULL, "/docs/memo.txt;;19700101;;00000;;1"},
        {0, 3'000'000'000ULL, "/docs/memo.txt;;19700101;;00000;;3000000000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileListEntry(QStringLiteral("/docs/memo.txt"), c.seconds, c.size),
                  QString::fromLatin1(c.expected));
}

// 08:30 on 1 January 2013, read in a zone nine hours ahead, is 23:30 on 31 December 2012 in UTC.
// The entry shows that UTC time even though the local zone is still set while it is formed.
TEST(FileListEntry, IsInUtcWhateverTheLocalZone) {
    test_time::ScopedTimeZone nineHoursAhead("JST-9");
    const qint64 seconds = test_time::LocalSeconds(2013, 1, 1, 8, 30, 0);
    EXPECT_EQ(FileListEntry(QStringLiteral("/a.txt"), seconds, 5),
              QStringLiteral("/a.txt;;20121231;;233000;;5"));
}

// The three numbers follow the entry in the order given, each behind ";;", and the line ends in CR
// LF with the text as UTF-8. In the second line, 16 is the path's byte count (6 + 3 + 3 + 4), and
// 2062 is 2048 + 14, the two lengths on the first line. This is the way offsets chain from one
// record to the next in the list.
TEST(IndexListLine, ExactBytes) {
    EXPECT_EQ(IndexListLine(QStringLiteral("/docs/memo.txt;;20130105;;90703;;1234"), 2048, 14, 0),
              QByteArray("/docs/memo.txt;;20130105;;90703;;1234;;2048;;14;;0\r\n"));
    const QString cjk = QStringLiteral("/docs/\u65e5\u672c.txt;;20130105;;90703;;9");
    EXPECT_EQ(
        IndexListLine(cjk, 0, 16, 2062),
        QByteArray("/docs/\xe6\x97\xa5\xe6\x9c\xac.txt;;20130105;;90703;;9;;0;;16;;2062\r\n"));
}

// A path is refused when it holds ";;", CR or LF, since each would be read as a field or line
// break in the list; a single ";" inside the path is kept.
TEST(IsRepresentablePath, LeavesOutWhatWouldBreakTheLine) {
    EXPECT_TRUE(IsRepresentablePath(QStringLiteral("/docs/a;b.txt")));
    EXPECT_FALSE(IsRepresentablePath(QStringLiteral("/docs/a;;b.txt")));
    EXPECT_FALSE(IsRepresentablePath(QStringLiteral("/docs/a\nb.txt")));
    EXPECT_FALSE(IsRepresentablePath(QStringLiteral("/docs/a\rb.txt")));
    // A final ";" joins the separator after the path: the path field would lose it and
    // the date field would begin with it.
    EXPECT_FALSE(IsRepresentablePath(QStringLiteral("/docs/memo;")));
    EXPECT_TRUE(IsRepresentablePath(QStringLiteral("/docs;/memo")));
    // 4,095 UTF-8 bytes fit; one more does not (a CJK character is three bytes).
    EXPECT_TRUE(IsRepresentablePath(QString(4095, QLatin1Char('a'))));
    // 4,093 ASCII bytes plus one three-byte character make 4,096 bytes, one past the 4,095 that
    // fit.
    EXPECT_FALSE(IsRepresentablePath(QString(4093, QLatin1Char('a')) + QChar(0x65e5)));
}

// A left-over "_sindex.dat" that holds text comes out empty, and success is reported as
// std::nullopt, meaning no file failed.
TEST(CreateWorkingFiles, CreatesAllThreeEmptyAndTruncatesOldOnes) {
    TempFolder folder;
    folder.write("_sindex.dat", "left over");
    const IndexFileNames names = IndexFileNamesIn(folder.path());
    EXPECT_EQ(CreateWorkingFiles(names), std::nullopt);
    for (const char* name : {"_sindex.dat", "_sindexi.dat", "_sindexc.dat"})
        EXPECT_EQ(folder.read(name), QByteArray()) << name;
}

// A folder with a file inside, standing at a working file's name, keeps that file from being
// created. Files are made in the order text store, list, folded store, and those made before the
// failure stay in place rather than being removed. The blocking folders themselves do not show,
// because only plain files are listed.
TEST(CreateWorkingFiles, StopsAtTheFirstThatCannotBeCreated) {
    struct Case {
        const char* blocked;
        WorkingFile failed;
        QStringList leftBehind;
    };
    const Case cases[] = {
        {"_sindex.dat", WorkingFile::TextStore, {}},
        {"_sindexi.dat", WorkingFile::List, {"_sindex.dat"}},
        {"_sindexc.dat", WorkingFile::FoldedStore, {"_sindex.dat", "_sindexi.dat"}},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        folder.makeFolder(QString::fromLatin1(c.blocked) + "/in-the-way");
        EXPECT_EQ(CreateWorkingFiles(IndexFileNamesIn(folder.path())), c.failed) << c.blocked;
        QStringList files = QDir(folder.path()).entryList(QDir::Files, QDir::Name);
        EXPECT_EQ(files, c.leftBehind) << c.blocked;
    }
}

// A missing file, bytes that are not valid UTF-8, or a path that is not a readable file each give
// an empty list. A readable file is split on CR LF without checking its fields, so "/b.txt;;x"
// comes back exactly as written.
TEST(LoadOldIndexList, UsableOnlyWhenReadableStrictUtf8) {
    TempFolder folder;
    const IndexFileNames names = IndexFileNamesIn(folder.path());
    EXPECT_EQ(LoadOldIndexList(names), QStringList());  // missing
    folder.write("sindexi.dat", "/a.txt;;20130105;;90703;;1;;0;;6;;0\r\n/b.txt;;x\r\n");
    EXPECT_EQ(LoadOldIndexList(names),
              QStringList({"/a.txt;;20130105;;90703;;1;;0;;6;;0", "/b.txt;;x"}));
    folder.write("sindexi.dat", "/a.txt;;1\r\n/b\xff.txt;;1\r\n");
    EXPECT_EQ(LoadOldIndexList(names), QStringList());
    QFile::remove(names.List);
    folder.makeFolder("sindexi.dat/in-the-way");  // exists but cannot be read as a file
    EXPECT_EQ(LoadOldIndexList(names), QStringList());
}

// A previous index and a new working set, each file holding its own name.
struct IndexFixture {
    TempFolder folder;
    IndexFileNames names = IndexFileNamesIn(folder.path());
    // Writes a final file holding "old <name>" and a working file "_<name>" holding "new <name>"
    // for each of the three names. Later checks can then tell from the bytes alone which set a
    // name ended up with.
    IndexFixture() {
        for (const char* name : {"sindexi.dat", "sindex.dat", "sindexc.dat"}) {
            folder.write(name, QByteArray("old ") + name);
            folder.write(QByteArray("_") + name, QByteArray("new ") + name);
        }
    }
    QByteArray Final(const char* name) const { return folder.read(name); }
    // Lists only plain files, sorted by name, so folders put in the way are not counted.
    QStringList Files() const { return QDir(folder.path()).entryList(QDir::Files, QDir::Name); }
    // Deletes the three final files and leaves only the working set.
    void RemovePreviousIndex() const {
        for (const QString& name : {names.List, names.TextStore, names.FoldedStore})
            QFile::remove(name);
    }
    // Each final file holds "old <name>" or "new <name>".
    void ExpectFinals(const QByteArray& age, int context = 0) const {
        for (const char* name : {"sindexi.dat", "sindex.dat", "sindexc.dat"})
            EXPECT_EQ(Final(name), age + " " + name) << context;
    }
};

// After success the working names are gone: each "_" file was renamed onto its final name, and no
// .previous or .replacing file remains.
TEST(PutWorkingFilesInPlace, ReplacesAllThreeAndLeavesNothingElse) {
    IndexFixture f;
    EXPECT_EQ(PutWorkingFilesInPlace(f.names), PutInPlaceResult::Done);
    f.ExpectFinals("new");
    EXPECT_EQ(f.Files(), QStringList({"sindex.dat", "sindexc.dat", "sindexi.dat"}));
}

// A power cut after the replacement must not bring a previous file back: the folder is
// synced once the marker stands and again once all three renames are done.
TEST(PutWorkingFilesInPlace, SyncsTheFolderAfterTheRenames) {
    IndexFixture f;
    // At each sync the recorder notes the folder and the state of the three finals and the marker,
    // so the notes show what the disk held at that moment.
    testing_support::FolderSyncRecorder syncs([&](const QString& folder) {
        return QDir(folder).absolutePath() + ": " + f.Final("sindexi.dat") + ", " +
               f.Final("sindex.dat") + ", " + f.Final("sindexc.dat") +
               (f.folder.exists("sindexi.dat.replacing") ? ", marked" : "");
    });
    EXPECT_EQ(PutWorkingFilesInPlace(f.names), PutInPlaceResult::Done);
    const QString folder = QDir(f.folder.path()).absolutePath();
    // There are exactly two syncs. At the second one the new set stands and the marker is still
    // there, so the marker is taken away only after the renames have been synced.
    EXPECT_EQ(syncs.notes,
              QStringList({folder + ": old sindexi.dat, old sindex.dat, old sindexc.dat, marked",
                           folder + ": new sindexi.dat, new sindex.dat, new sindexc.dat, marked"}));
}

// A folder sync that fails (the disk could not keep the renames) is no replacement that
// the run may report: the previous set is put back, whichever of the two syncs fails.
TEST(PutWorkingFilesInPlace, AFailedFolderSyncKeepsThePreviousIndex) {
    // failingSync picks which of the two syncs fails. The recorder counts sync calls and, when the
    // count is reached, arms EIO through platform::SetSyncErrors. The SyncErrors object at the
    // start of the block begins each round with no errors.
    for (const int failingSync : {1, 2}) {
        IndexFixture f;
        int syncCount = 0;
        {
            const testing_support::SyncErrors none(0, 0);
            testing_support::FolderSyncRecorder syncs([&](const QString&) {
                if (++syncCount == failingSync) platform::SetSyncErrors(0, EIO);
                return QString();
            });
            EXPECT_EQ(PutWorkingFilesInPlace(f.names), PutInPlaceResult::PreviousKept)
                << failingSync;
        }
        f.ExpectFinals("old", failingSync);
        // Once the previous set is put back, neither the marker nor any .previous copy may remain.
        EXPECT_EQ(f.Files().filter(QRegularExpression("\\.(replacing|previous)$")), QStringList())
            << failingSync;
    }
}

TEST(PutWorkingFilesInPlace, WorksWithoutAPreviousIndex) {
    IndexFixture f;
    f.RemovePreviousIndex();
    EXPECT_EQ(PutWorkingFilesInPlace(f.names), PutInPlaceResult::Done);
    EXPECT_EQ(f.Final("sindexc.dat"), QByteArray("new sindexc.dat"));
    EXPECT_EQ(f.Files(), QStringList({"sindex.dat", "sindexc.dat", "sindexi.dat"}));
}

// Here the old folded store is deleted and a folder sits at its name. The run reports
// PreviousKept, the list and text store are back to their old bytes, and no .previous copy is
// left.
TEST(PutWorkingFilesInPlace, AFolderInTheWayKeepsThePreviousIndex) {
    IndexFixture f;
    QFile::remove(f.names.FoldedStore);
    f.folder.makeFolder("sindexc.dat/in-the-way");
    EXPECT_EQ(PutWorkingFilesInPlace(f.names), PutInPlaceResult::PreviousKept);
    EXPECT_EQ(f.Final("sindexi.dat"), QByteArray("old sindexi.dat"));
    EXPECT_EQ(f.Final("sindex.dat"), QByteArray("old sindex.dat"));
    EXPECT_FALSE(f.folder.exists("sindexi.dat.previous"));
}

// With the working folded store missing the set is incomplete, so the result is PreviousKept and
// the old list stays in place.
TEST(PutWorkingFilesInPlace, AMissingWorkingFileChangesNothing) {
    IndexFixture f;
    QFile::remove(f.names.WorkingFoldedStore);
    EXPECT_EQ(PutWorkingFilesInPlace(f.names), PutInPlaceResult::PreviousKept);
    EXPECT_EQ(f.Final("sindexi.dat"), QByteArray("old sindexi.dat"));
}

// The injected step refuses only the move of a working "_" file onto the chosen final name. Every
// other rename, restores from .previous included, goes through platform::RenameOver, and all three
// finals must end old.
TEST(PutWorkingFilesInPlace, AFailedReplacementMidwayPutsThePreviousSetBack) {
    for (const char* failing : {"sindex.dat", "sindexc.dat"}) {
        IndexFixture f;
        const RenameStep rename = [&](const QString& from, const QString& to) {
            if (to.endsWith(QLatin1String(failing)) && from.contains(QLatin1String("/_")))
                return false;
            return platform::RenameOver(from, to);
        };
        EXPECT_EQ(PutWorkingFilesInPlace(f.names, rename), PutInPlaceResult::PreviousKept);
        f.ExpectFinals("old");
        for (const QString& file : f.Files())
            EXPECT_FALSE(file.endsWith(QLatin1String(".previous"))) << file.toStdString();
    }
}

// The step raises the stop signal before each rename until StopSignalReceived reports it, which
// here is just before the first. All three renames still happen, the result is Done, and the
// signal stays recorded for the caller.
TEST(PutWorkingFilesInPlace, AStopSignalInTheMiddleWaitsUntilTheSetIsWhole) {
    for (const int stopSignal : {SIGTERM, SIGINT, SIGHUP}) {
        IndexFixture f;
        const StopSignals caught;
        const RenameStep rename = [&](const QString& from, const QString& to) {
            if (!StopSignalReceived()) std::raise(stopSignal);
            return platform::RenameOver(from, to);
        };
        EXPECT_EQ(PutWorkingFilesInPlace(f.names, rename), PutInPlaceResult::Done) << stopSignal;
        f.ExpectFinals("new", stopSignal);
        EXPECT_TRUE(StopSignalReceived()) << stopSignal;
    }
}

// The third replacement and every restore are refused, so neither set can be made whole again. The
// list is removed and the result is IndexRemoved.
TEST(PutWorkingFilesInPlace, WhenThePreviousSetCannotComeBackTheListIsRemoved) {
    IndexFixture f;
    const RenameStep rename = [&](const QString& from, const QString& to) {
        if (to.endsWith(QLatin1String("/sindexc.dat"))) return false;  // third replacement
        if (from.endsWith(QLatin1String(".previous"))) return false;   // and every restore
        return platform::RenameOver(from, to);
    };
    EXPECT_EQ(PutWorkingFilesInPlace(f.names, rename), PutInPlaceResult::IndexRemoved);
    EXPECT_FALSE(f.folder.exists("sindexi.dat"));
}

// The process ends (PutInPlaceAndCrashAfter) after a number of replacements; the next
// run finds a consistent index.

TEST(RecoverInterruptedReplacement, PutsBackThePreviousSetAfterACrashMidway) {
    // replacements runs 0, 1 and 2, and the process ends after that many renames. LoadOldIndexList
    // alone brings back the old set, so recovery happens while the old list is loaded. A second
    // RecoverInterruptedReplacement then finds nothing left and returns false.
    for (int replacements = 0; replacements < 3; ++replacements) {
        IndexFixture f;
        PutInPlaceAndCrashAfter(f.names, replacements);
        EXPECT_EQ(LoadOldIndexList(f.names), QStringList("old sindexi.dat")) << replacements;
        f.ExpectFinals("old", replacements);
        for (const QString& file : f.Files())
            EXPECT_FALSE(file.contains(QLatin1String(".previous")) ||
                         file.contains(QLatin1String(".replacing")))
                << file.toStdString();
        EXPECT_FALSE(RecoverInterruptedReplacement(f.names));
    }
}

// All three finals already hold the new set, so loading clears the stale marker and the stale
// .previous file without undoing anything.
TEST(RecoverInterruptedReplacement, KeepsTheNewSetWhenAllThreeWereReplaced) {
    IndexFixture f;
    ASSERT_EQ(PutWorkingFilesInPlace(f.names), PutInPlaceResult::Done);
    // As if the process had ended before tidying up.
    f.folder.write("sindexi.dat.replacing", "111");
    f.folder.write("sindex.dat.previous", "old sindex.dat");
    EXPECT_EQ(LoadOldIndexList(f.names), QStringList("new sindexi.dat"));
    f.ExpectFinals("new");
    EXPECT_EQ(f.Files(), QStringList({"sindex.dat", "sindexc.dat", "sindexi.dat"}));
}

// With no previous set there is nothing to put back after two renames. CreateWorkingFiles, where
// the next run starts, removes the half-placed finals.
TEST(RecoverInterruptedReplacement, WithoutAPreviousIndexTheHalfPlacedOneIsRemoved) {
    IndexFixture f;
    f.RemovePreviousIndex();
    PutInPlaceAndCrashAfter(f.names, 2);
    EXPECT_EQ(CreateWorkingFiles(f.names), std::nullopt);  // the next run starts here
    EXPECT_FALSE(f.folder.exists("sindexi.dat"));
    EXPECT_FALSE(f.folder.exists("sindex.dat"));
    EXPECT_FALSE(f.folder.exists("sindexc.dat"));
}

// A marker whose content cannot be read makes recovery remove the list and return true.
TEST(RecoverInterruptedReplacement, AnUnreadableRecordRemovesTheList) {
    IndexFixture f;
    PutInPlaceAndCrashAfter(f.names, 1);
    f.folder.write("sindexi.dat.replacing", "garbage");
    EXPECT_TRUE(RecoverInterruptedReplacement(f.names));
    EXPECT_FALSE(f.folder.exists("sindexi.dat"));
}

// With KeptFiles::Stores only the list is renamed, and both stores keep their old bytes.
TEST(PutWorkingFilesInPlace, KeptStoresStayAsTheyAreAndTheListIsReplaced) {
    IndexFixture f;
    EXPECT_EQ(PutWorkingFilesInPlace(f.names, KeptFiles::Stores), PutInPlaceResult::Done);
    EXPECT_EQ(f.Final("sindexi.dat"), QByteArray("new sindexi.dat"));
    EXPECT_EQ(f.Final("sindex.dat"), QByteArray("old sindex.dat"));
    EXPECT_EQ(f.Final("sindexc.dat"), QByteArray("old sindexc.dat"));
    // The unused working stores are the run's to delete.
    EXPECT_EQ(f.Files(), QStringList({"_sindex.dat", "_sindexc.dat", "sindex.dat", "sindexc.dat",
                                      "sindexi.dat"}));
}

// The crash comes after zero or one rename with the stores kept. After one rename the call reports
// Done, and the marker is written back by hand. Either way the list found goes with the stores
// left in place, and both the marker and the .previous file are gone.
TEST(RecoverInterruptedReplacement, WithKeptStoresEitherListStandsWithThem) {
    // Crashed before the list was replaced, or after it but before tidying up.
    for (int replacements = 0; replacements < 2; ++replacements) {
        IndexFixture f;
        if (PutInPlaceAndCrashAfter(f.names, replacements, KeptFiles::Stores) ==
            PutInPlaceResult::Done)  // the crash came later, before the marker was removed
            f.folder.write("sindexi.dat.replacing", "1kk");
        const QByteArray list = replacements == 0 ? "old sindexi.dat" : "new sindexi.dat";
        EXPECT_EQ(LoadOldIndexList(f.names), QStringList(QString::fromUtf8(list))) << replacements;
        EXPECT_EQ(f.Final("sindex.dat"), QByteArray("old sindex.dat"));
        EXPECT_EQ(f.Final("sindexc.dat"), QByteArray("old sindexc.dat"));
        EXPECT_FALSE(f.folder.exists("sindexi.dat.replacing"));
        EXPECT_FALSE(f.folder.exists("sindexi.dat.previous"));
    }
}

// A working file that is already gone is skipped, and the three finals are not touched.
TEST(DeleteWorkingFiles, RemovesThoseThatExist) {
    IndexFixture f;
    QFile::remove(f.names.WorkingTextStore);
    DeleteWorkingFiles(f.names);
    EXPECT_EQ(f.Files(), QStringList({"sindex.dat", "sindexc.dat", "sindexi.dat"}));
}

}  // namespace
