// Files that the programs read or create are refused without waiting when something
// else stands in their place: a FIFO (whose open or read would wait for a writer
// forever), a device or a folder.
#include "platform/regular_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/byte_file.h"
#include "platform/file_ops.h"
#include "platform/ini_file.h"
#include "platform/utf8_lines.h"
#include "tests/support/test_files.h"

namespace {

using testing_support::TempFolder;

// Things that are not regular files, each under the name the program would open.
QStringList NotRegularFiles(const TempFolder& folder) {
    EXPECT_EQ(mkfifo(folder.file("fifo").toUtf8().constData(), 0600), 0);
    folder.makeFolder("folder");
    return {folder.file("fifo"), folder.file("folder"), QStringLiteral("/dev/zero")};
}

TEST(RegularFile, EveryReaderRefusesWhatIsNotARegularFileWithoutWaiting) {
    TempFolder folder;
    for (const QString& path : NotRegularFiles(folder)) {
        const std::string name = path.toStdString();
        QFile file;
        EXPECT_FALSE(platform::OpenRegularFile(file, path)) << name;
        EXPECT_EQ(platform::OpenRegularFileForReading(path), -1) << name;
        EXPECT_THROW(platform::LoadUtf8Lines(path), platform::FileOpenError) << name;
        EXPECT_EQ(platform::LoadUtf8LinesIfPresent(path).state,
                  platform::OptionalTextFile::State::Unreadable)
            << name;
        EXPECT_EQ(platform::IniFile(path).ReadString("COMMON", "SCTYP", "fallback"), "fallback")
            << name;
        platform::ByteFile bytes;
        EXPECT_FALSE(bytes.OpenForReading(path)) << name;
        EXPECT_FALSE(bytes.OpenForAppend(path)) << name;
        EXPECT_FALSE(platform::CreateEmptyOwnerOnlyFile(path)) << name;
    }
    folder.write("plain", "bytes");
    QFile file;
    ASSERT_TRUE(platform::OpenRegularFile(file, folder.file("plain")));
    EXPECT_EQ(file.readAll(), "bytes");
}

TEST(RegularFile, CreatedEmptyFilesAreTheOwnersAloneAlsoWhenTheyExisted) {
    TempFolder folder;
    folder.write("_sindex.dat", "left over");
    chmod(folder.file("_sindex.dat").toUtf8().constData(), 0666);
    const mode_t savedMask = umask(0);
    EXPECT_TRUE(platform::CreateEmptyOwnerOnlyFile(folder.file("_sindex.dat")));
    EXPECT_TRUE(platform::CreateEmptyOwnerOnlyFile(folder.file("_sindexi.dat")));
    umask(savedMask);
    for (const char* name : {"_sindex.dat", "_sindexi.dat"}) {
        struct stat st {};
        ASSERT_EQ(stat(folder.file(name).toUtf8().constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0600u) << name;
        EXPECT_EQ(st.st_size, 0) << name;
    }
}

}  // namespace
