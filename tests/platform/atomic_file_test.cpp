#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <functional>

#include "platform/atomic_file.h"
#include "platform/temporary_files.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/folder_sync_recorder.h"
#include "tests/support/scoped_umask.h"
#include "tests/support/sync_errors.h"
#include "tests/support/test_files.h"

namespace {

TEST(AtomicFile, WriteReplacesAndLeavesNoTemporaryFile) {
    testing_support::TempFolder folder;
    folder.write("srep.txt", "old");
    ASSERT_TRUE(platform::WriteFileAtomically(folder.file("srep.txt"), "new"));
    EXPECT_EQ(folder.read("srep.txt"), QByteArray("new"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList({"srep.txt"}));
}

TEST(AtomicFile, FailedRenameKeepsTheOldTargetAndLeavesNoTemporaryFile) {
    testing_support::TempFolder folder;
    folder.makeFolder("sindex.dat/inside");  // a folder in the way: the rename must fail
    EXPECT_FALSE(platform::WriteFileAtomically(folder.file("sindex.dat"), "new"));
    EXPECT_TRUE(folder.exists("sindex.dat/inside"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList());
}

TEST(AtomicFile, WriteWithoutSyncReplacesWholeAndLeavesNoTemporaryFile) {
    testing_support::TempFolder folder;
    folder.write("srep.txt", "old");
    ASSERT_TRUE(platform::WriteFileAtomicallyWithoutSync(folder.file("srep.txt"), "new line\r\n"));
    EXPECT_EQ(folder.read("srep.txt"), QByteArray("new line\r\n"));
    EXPECT_TRUE(QFile::permissions(folder.file("srep.txt")) & QFileDevice::ReadOwner);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList({"srep.txt"}));

    folder.makeFolder("sindex.dat/inside");  // a folder in the way: the rename must fail
    EXPECT_FALSE(platform::WriteFileAtomicallyWithoutSync(folder.file("sindex.dat"), "new"));
    EXPECT_TRUE(folder.exists("sindex.dat/inside"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList({"srep.txt"}));
    EXPECT_FALSE(platform::WriteFileAtomicallyWithoutSync(folder.file("no folder/srep.txt"), "x"));
}

// A saved copy may have the longest name a file can have (255 bytes); its temporary
// name, longer than its own, must still fit.
TEST(AtomicFile, ATargetOfTheLongestNameIsWrittenAndCopied) {
    testing_support::TempFolder folder;
    folder.write("source.txt", "source");
    // 85 three-byte letters: 255 bytes, so a cut of the name must keep whole letters.
    const QString longest = QString(85, QChar(0x6587));
    const QString shorter = QString(100, u'a') + QString(51, QChar(0x6587));  // 253 bytes
    for (const QString& name : {longest, shorter}) {
        ASSERT_GT(name.toUtf8().size(), 250);
        ASSERT_TRUE(platform::WriteFileAtomically(folder.file(name), "written"));
        EXPECT_EQ(folder.read(name), QByteArray("written"));
        ASSERT_TRUE(platform::CopyFileAtomically(folder.file("source.txt"), folder.file(name)));
        EXPECT_EQ(folder.read(name), QByteArray("source"));
    }
    QStringList left = QDir(folder.path()).entryList(QDir::Files);
    QStringList expected = {"source.txt", longest, shorter};
    left.sort();
    expected.sort();
    EXPECT_EQ(left, expected);
}

TEST(AtomicFile, CopyReplacesTargetAndKeepsSource) {
    testing_support::TempFolder folder;
    QByteArray big(3 << 20, 'x');
    big[12345] = 'y';
    folder.write("_sindex.dat", big);
    folder.write("sindex.dat", "old");
    ASSERT_TRUE(platform::CopyFileAtomically(folder.file("_sindex.dat"), folder.file("sindex.dat")));
    EXPECT_EQ(folder.read("sindex.dat"), big);
    EXPECT_TRUE(folder.exists("_sindex.dat"));
    EXPECT_FALSE(platform::CopyFileAtomically(folder.file("missing"), folder.file("sindex.dat")));
    EXPECT_EQ(folder.read("sindex.dat"), big);
}

// Every way of writing through the layer: the new bytes are given, and for a copy also
// stand in the file source, written before the disk fills.
struct Writer {
    const char* name;
    std::function<bool(const QString& source, const QString& target, const QByteArray& bytes)> write;
    bool syncs;  // waits for the bytes to reach the disk
};

const Writer kWriters[] = {
    {"WriteFileAtomically",
     [](const QString&, const QString& target, const QByteArray& bytes) {
         return platform::WriteFileAtomically(target, bytes);
     },
     true},
    {"WriteFileAtomicallyWithoutSync",
     [](const QString&, const QString& target, const QByteArray& bytes) {
         return platform::WriteFileAtomicallyWithoutSync(target, bytes);
     },
     false},
    {"CopyFileAtomically",
     [](const QString& source, const QString& target, const QByteArray&) {
         return platform::CopyFileAtomically(source, target);
     },
     true},
};

TEST(AtomicFile, AFullDiskKeepsThePreviousFileAndReportsTheFailure) {
    for (const Writer& writer : kWriters) {
        for (const qsizetype size : {qsizetype{10}, qsizetype{3} << 20}) {
            const std::string label = std::string(writer.name) + " " + std::to_string(size);
            testing_support::TempFolder folder;
            folder.write("srep.txt", "previous bytes");
            const QByteArray bytes(size, 'n');
            folder.write("source/copied", bytes);
            bool written = true;
            {
                testing_support::FileSizeLimit full(4);
                written = writer.write(folder.file("source/copied"), folder.file("srep.txt"), bytes);
            }
            EXPECT_FALSE(written) << label;
            EXPECT_EQ(folder.read("srep.txt"), QByteArray("previous bytes")) << label;
            EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList({"srep.txt"}))
                << label;
        }
    }
}

// The names of the files created in folder while write runs.
QStringList NamesCreatedBy(const QString& folder, const std::function<void()>& write) {
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    EXPECT_GE(watch, 0);
    EXPECT_GE(inotify_add_watch(watch, QFile::encodeName(folder).constData(), IN_CREATE), 0);
    write();
    QStringList names;
    alignas(inotify_event) char events[8192];
    const ssize_t n = ::read(watch, events, sizeof events);
    for (ssize_t at = 0; at < n;) {
        const auto* event = reinterpret_cast<const inotify_event*>(events + at);
        if (event->len > 0) names.append(QFile::decodeName(event->name));
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
    ::close(watch);
    return names;
}

// A killed writer leaves its temporary file behind: its name must tell it apart so that
// the clean-up under the folder's lock can take it (temporary_files.h).
TEST(AtomicFile, TheTemporaryFileIsNamedAfterItsTarget) {
    for (const Writer& writer : kWriters) {
        testing_support::TempFolder folder;
        folder.write("source/copied", "bytes");
        folder.write("srep.txt", "old");
        const QStringList created = NamesCreatedBy(folder.path(), [&] {
            EXPECT_TRUE(
                writer.write(folder.file("source/copied"), folder.file("srep.txt"), "bytes"))
                << writer.name;
        });
        ASSERT_EQ(created.size(), 1) << writer.name;
        EXPECT_EQ(platform::TargetOfTemporaryName(created.first()), QStringLiteral("srep.txt"))
            << writer.name << " " << created.first().toStdString();
    }
}

// A write that waits for its bytes also waits for its rename: the folder is synced after
// the new file is in place, so that a power cut cannot bring the previous one back.
TEST(AtomicFile, WritesThatSyncTheirBytesSyncTheFolderAfterTheRename) {
    for (const Writer& writer : kWriters) {
        testing_support::TempFolder folder;
        folder.write("source/copied", "new");
        folder.write("srep.txt", "old");
        testing_support::FolderSyncRecorder syncs([&](const QString& synced) {
            return QDir(synced).absolutePath() + ": " + folder.read("srep.txt");
        });
        ASSERT_TRUE(writer.write(folder.file("source/copied"), folder.file("srep.txt"), "new"))
            << writer.name;
        const QStringList expected =
            writer.syncs ? QStringList({QDir(folder.path()).absolutePath() + ": new"})
                         : QStringList();
        EXPECT_EQ(syncs.notes, expected) << writer.name;
    }
}

// A sync that fails with an I/O error fails the write: the bytes may never reach the
// disk. A folder whose file system cannot sync folders at all is passed over.
TEST(AtomicFile, AFailedSyncFailsTheWriteThatAskedForIt) {
    const struct {
        const char* name;
        int fileDataError;
        int folderError;
        bool written;
    } cases[] = {
        {"data sync EIO", EIO, 0, false},
        {"folder sync EIO", 0, EIO, false},
        {"folder sync ENOSPC", 0, ENOSPC, false},
        {"folder sync not supported (EINVAL)", 0, EINVAL, true},
        {"folder sync not supported (EROFS)", 0, EROFS, true},
    };
    for (const auto& c : cases) {
        for (const Writer& writer : kWriters) {
            const std::string label = std::string(c.name) + ", " + writer.name;
            testing_support::TempFolder folder;
            folder.write("source/copied", "new");
            folder.write("srep.txt", "old");
            bool written = false;
            {
                const testing_support::SyncErrors errors(c.fileDataError, c.folderError);
                written =
                    writer.write(folder.file("source/copied"), folder.file("srep.txt"), "new");
            }
            EXPECT_EQ(written, c.written || !writer.syncs) << label;
            // A failed data sync comes before the rename: the previous file stays.
            if (c.fileDataError != 0 && writer.syncs) {
                EXPECT_EQ(folder.read("srep.txt"), QByteArray("old")) << label;
            }
            EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList({"srep.txt"}))
                << label;
        }
    }
}

TEST(AtomicFile, OwnerOnlyFilesAreReadableByTheirOwnerAloneWhateverTheUmask) {
    const mode_t savedMask = umask(0);
    testing_support::TempFolder folder;
    folder.write("source", "bytes");
    folder.write("sindex.dat", "previous");
    chmod(folder.file("sindex.dat").toUtf8().constData(), 0666);  // replaced, not kept
    using platform::FileAccess;
    EXPECT_TRUE(platform::WriteFileAtomically(folder.file("srep.txt"), "a", FileAccess::OwnerOnly));
    EXPECT_TRUE(platform::WriteFileAtomicallyWithoutSync(folder.file("progress"), "a",
                                                         FileAccess::OwnerOnly));
    EXPECT_TRUE(platform::CopyFileAtomically(folder.file("source"), folder.file("sindex.dat"),
                                             FileAccess::OwnerOnly));
    // Others keep what the user's mask gives a new file, and an existing file its mode.
    EXPECT_TRUE(platform::WriteFileAtomically(folder.file("fendrik.ini"), "a"));
    folder.write("quorvel.ini", "old");
    chmod(folder.file("quorvel.ini").toUtf8().constData(), 0640);
    EXPECT_TRUE(platform::WriteFileAtomically(folder.file("quorvel.ini"), "a"));
    umask(savedMask);
    const auto mode = [&](const char* name) {
        struct stat st {};
        EXPECT_EQ(stat(folder.file(name).toUtf8().constData(), &st), 0) << name;
        return st.st_mode & 07777;
    };
    EXPECT_EQ(mode("srep.txt"), 0600u);
    EXPECT_EQ(mode("progress"), 0600u);
    EXPECT_EQ(mode("sindex.dat"), 0600u);
    EXPECT_EQ(mode("fendrik.ini"), 0666u);
    EXPECT_EQ(mode("quorvel.ini"), 0640u);
}

}  // namespace

// A saved copy of a document is never readable by more people than the document: it
// gets the document's permission bits less the umask, as cp gives them, and over an
// existing file no more of that file's mode than the document has.
TEST(AtomicFile, ASharedCopyIsNoWiderThanTheFileItCopies) {
    struct Case {
        mode_t mask;
        mode_t source;
        int previous;  // the mode of the file replaced, or -1 for a new file
        mode_t expected;
    };
    const Case cases[] = {
        {000, 0600, -1, 0600},   {022, 0600, -1, 0600},   {022, 0644, -1, 0644},
        {000, 0644, -1, 0644},   {022, 0755, -1, 0755},   {027, 0666, -1, 0640},
        {000, 0640, 0666, 0640}, {022, 0600, 0644, 0600}, {022, 0644, 0600, 0600},
    };
    for (const Case& c : cases) {
        const QString label = QString("umask %1, document %2, replaced %3")
                                  .arg(c.mask, 3, 8, QChar('0'))
                                  .arg(c.source, 4, 8, QChar('0'))
                                  .arg(c.previous, 4, 8, QChar('0'));
        testing_support::TempFolder folder;
        folder.write("document", "bytes");
        chmod(folder.file("document").toUtf8().constData(), c.source);
        if (c.previous >= 0) {
            folder.write("copy", "old");
            chmod(folder.file("copy").toUtf8().constData(), static_cast<mode_t>(c.previous));
        }
        {
            testing_support::ScopedUmask mask(c.mask);
            ASSERT_TRUE(platform::CopyFileAtomically(folder.file("document"), folder.file("copy")))
                << label.toStdString();
        }
        EXPECT_EQ(folder.read("copy"), "bytes") << label.toStdString();
        EXPECT_EQ(testing_support::FileMode(folder.file("copy").toUtf8().constData()), c.expected)
            << label.toStdString();
    }
}
