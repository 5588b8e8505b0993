// Copying a range of one file onto the end of another: by the kernel where it can, by
// reading and writing where it cannot; both ways give the same bytes.
#include "platform/byte_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <functional>

#include "tests/support/test_files.h"

namespace {

using testing_support::TempFolder;
using AppendWay =
    std::function<bool(platform::ByteFile&, const platform::ByteFile&, qint64, qint64)>;

// Bytes that differ from one position to the next, over more than one read chunk.
QByteArray Pattern(qint64 size) {
    QByteArray bytes(size, '\0');
    for (qint64 i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 + i / 251);
    return bytes;
}

void ExpectEveryCase(const QString& sourceFolder, const AppendWay& append, const char* way) {
    TempFolder folder;
    const QByteArray source = Pattern(3 * 1024 * 1024 + 17);
    const QString sourcePath = sourceFolder + QStringLiteral("/byte_file_test_source");
    testing_support::WriteFileBytes(sourcePath, source);
    platform::ByteFile in;
    ASSERT_TRUE(in.OpenForReading(sourcePath));
    EXPECT_EQ(in.Size(), source.size());

    folder.write("target", "head");
    platform::ByteFile out;
    ASSERT_TRUE(out.OpenForAppend(folder.file("target")));
    EXPECT_TRUE(append(out, in, 10, 5)) << way;
    EXPECT_TRUE(out.Append("|", 1));
    EXPECT_TRUE(append(out, in, 0, 0)) << way;
    EXPECT_TRUE(append(out, in, 1, source.size() - 1)) << way;  // several chunks
    EXPECT_EQ(out.Size(), 4 + 5 + 1 + source.size() - 1) << way;
    ASSERT_TRUE(out.Close());
    EXPECT_TRUE(folder.read("target") == "head" + source.mid(10, 5) + "|" + source.mid(1)) << way;

    // What was copied before a failure is left to the caller, who gives the file up.
    ASSERT_TRUE(out.OpenForAppend(folder.file("target")));
    EXPECT_FALSE(append(out, in, source.size() - 2, 3)) << way;  // past the end
    EXPECT_FALSE(append(out, in, -1, 3)) << way;
    QFile::remove(sourcePath);
}

TEST(ByteFile, AppendFromCopiesRangesExactlyEitherWay) {
    TempFolder sources;
    ExpectEveryCase(sources.path(), &platform::ByteFile::AppendFrom, "kernel copy");
    ExpectEveryCase(sources.path(), &platform::ByteFile::AppendFromByReading, "reading");
    // From another file system, where the kernel may refuse to copy.
    if (QDir(QStringLiteral("/dev/shm")).exists()) {
        QTemporaryDir shm(QStringLiteral("/dev/shm/byte_file_test_XXXXXX"));
        ASSERT_TRUE(shm.isValid());
        ExpectEveryCase(shm.path(), &platform::ByteFile::AppendFrom, "across file systems");
    }
}

TEST(ByteFile, AppendFromNeedsBothFilesOpen) {
    TempFolder folder;
    folder.write("a", "abc");
    platform::ByteFile in, out;
    ASSERT_TRUE(in.OpenForReading(folder.file("a")));
    EXPECT_FALSE(out.AppendFrom(in, 0, 1));
    EXPECT_EQ(out.Size(), -1);
}

}  // namespace
