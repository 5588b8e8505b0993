#include "platform/in_place_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>

#include "platform/utf8_lines.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/scoped_umask.h"
#include "tests/support/test_files.h"

namespace {

TEST(OverwriteFileInPlace, WritesWithinTheRoomTheFileHoldsAndKeepsItsMode) {
    const struct {
        const char* name;
        QByteArray contents;
    } cases[] = {
        {"shorter", "new\r\n"},
        {"longer", "a new message longer than the previous one\r\n"},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        testing_support::TempFolder folder;
        folder.write("srep.txt", "the previous message\r\n");
        chmod(QFile::encodeName(folder.file("srep.txt")).constData(), 0600);
        ASSERT_TRUE(platform::OverwriteFileInPlace(folder.file("srep.txt"), c.contents)) << c.name;
        EXPECT_EQ(folder.read("srep.txt"), c.contents) << c.name;
        EXPECT_EQ(testing_support::FileMode(QFile::encodeName(folder.file("srep.txt")).constData()),
                  0600u)
            << c.name;
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList({"srep.txt"}))
            << c.name;
    }
}

// What a reader finds between the write and the cut, loading the file as strict UTF-8
// lines as the search program loads the status file: the new lines, then blanks up to
// the previous end; nothing of the previous lines, and no character cut in two, which
// would make the whole file load as no lines.
TEST(OverwriteFileInPlace, AReaderBeforeTheCutFindsTheNewLinesAndNothingOfThePreviousOnes) {
    const QByteArray message = "2013-01-18 09:05:03  Interrupted. Index update stopped.\r\n";
    // A previous log with the "\xC3\xA9" of a folder's name where the message ends.
    const QByteArray head = "\r\n[Update Log]\r\n\r\n[Search folder]\r\n/home/";
    const QByteArray longLog = head + QByteArray(message.size() - head.size() - 1, 'a') +
                               "\xC3\xA9/Dokumente\r\n\r\n[Search file type]\r\n.txt\r\n";
    const struct {
        const char* name;
        QByteArray previous;
        QByteArray found;
    } cases[] = {
        {"over a longer file", longLog, message + QByteArray(longLog.size() - message.size(), ' ')},
        {"over a shorter file", "2013-01-18 09:05:01  Creating search file list...\r\n", message},
    };
    for (const auto& c : cases) {
        testing_support::TempFolder folder;
        folder.write("srep.txt", c.previous);
        QByteArray found;
        platform::SetInPlaceWriteObserver(
            [&](const QString& path) { found = testing_support::ReadFileBytes(path); });
        const bool written = platform::OverwriteFileInPlace(folder.file("srep.txt"), message);
        platform::SetInPlaceWriteObserver({});
        ASSERT_TRUE(written) << c.name;
        EXPECT_EQ(found, c.found) << c.name;
        EXPECT_EQ(platform::SplitUtf8Lines(found).value(0),
                  QStringLiteral("2013-01-18 09:05:03  Interrupted. Index update stopped."))
            << c.name;
        EXPECT_EQ(folder.read("srep.txt"), message) << c.name;
    }
}

TEST(OverwriteFileInPlace, WritesNothingThatWouldNeedMoreRoomOrIsNoSuchFile) {
    testing_support::TempFolder folder;
    folder.write("srep.txt", "kept\r\n");
    // Far more than the blocks of a six-byte file.
    EXPECT_FALSE(platform::OverwriteFileInPlace(folder.file("srep.txt"), QByteArray(1 << 20, 'x')));
    {
        const testing_support::FileSizeLimit limit(4);
        EXPECT_FALSE(platform::OverwriteFileInPlace(folder.file("srep.txt"), "longer\r\n"));
    }
    EXPECT_EQ(folder.read("srep.txt"), QByteArray("kept\r\n"));

    EXPECT_FALSE(platform::OverwriteFileInPlace(folder.file("missing.txt"), "x"));
    EXPECT_FALSE(folder.exists("missing.txt"));
    folder.makeFolder("a folder");
    EXPECT_FALSE(platform::OverwriteFileInPlace(folder.file("a folder"), "x"));
    ASSERT_EQ(mkfifo(QFile::encodeName(folder.file("fifo")).constData(), 0600), 0);
    EXPECT_FALSE(platform::OverwriteFileInPlace(folder.file("fifo"), "x"));  // and does not wait
    ASSERT_TRUE(QFile::link(folder.file("srep.txt"), folder.file("link")));
    EXPECT_FALSE(platform::OverwriteFileInPlace(folder.file("link"), "x"));
    EXPECT_EQ(folder.read("srep.txt"), QByteArray("kept\r\n"));
}

}  // namespace
