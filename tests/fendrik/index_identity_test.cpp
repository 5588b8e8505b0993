// Telling a replaced index: the index builder renames new files over the old ones, so
// even a new file with the same bytes and the same time is another file.
#include "fendrik/core/index_identity.h"

#include <gtest/gtest.h>

#include <QFile>

#include "tests/support/test_files.h"

namespace {

using testing_support::TempProgramFolder;

void WriteIndex(const TempProgramFolder& folder) {
    for (const char* name : {"filter/sindexi.dat", "filter/sindex.dat", "filter/sindexc.dat"})
        folder.write(name, "bytes");
}

TEST(IndexIdentity, AnyOfTheThreeFilesReplacedOrGoneIsAnotherIndex) {
    for (const char* name : {"sindexi.dat", "sindex.dat", "sindexc.dat"}) {
        SCOPED_TRACE(name);
        TempProgramFolder folder;
        WriteIndex(folder);
        const IndexIdentity read = ReadIndexIdentity(folder.path());
        EXPECT_EQ(ReadIndexIdentity(folder.path()), read);  // untouched: the same index

        // The same bytes and time under a new file put in place as the builder does.
        const QString path = folder.filter() + name;
        const QString working = folder.filter() + "_" + name;
        ASSERT_TRUE(QFile::copy(path, working));
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        QFile copy(working);
        ASSERT_TRUE(copy.open(QIODevice::ReadWrite));
        ASSERT_TRUE(copy.setFileTime(old.fileTime(QFileDevice::FileModificationTime),
                                     QFileDevice::FileModificationTime));
        ASSERT_EQ(
            rename(QFile::encodeName(working).constData(), QFile::encodeName(path).constData()), 0);
        EXPECT_NE(ReadIndexIdentity(folder.path()), read);

        const IndexIdentity replaced = ReadIndexIdentity(folder.path());
        ASSERT_TRUE(QFile::remove(path));
        EXPECT_NE(ReadIndexIdentity(folder.path()), replaced);
    }
}

}  // namespace
