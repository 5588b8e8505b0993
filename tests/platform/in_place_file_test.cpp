#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <sys/stat.h>

#include "platform/in_place_file.h"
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
