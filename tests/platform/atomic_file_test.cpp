#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "platform/atomic_file.h"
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

}  // namespace
