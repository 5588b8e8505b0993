// quorvel.ini as the search program writes and reads it: the Other box's splitting,
// the exact bytes of the file, and the dialog's three reading passes.
#include "fendrik/core/quorvel_ini.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

#include "platform/utf8_lines.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/folder_sync_recorder.h"
#include "tests/support/test_files.h"
#include "tests/support/unprivileged.h"

namespace {

using testing_support::TempProgramFolder;

// Each piece between colons is trimmed and lower-cased, and kept only if it holds a dot; the
// normal text joins the kept pieces with " : ". For example, " .LOG : .h:cpp : .c " gives ".log",
// ".h", "cpp" and ".c", drops "cpp", and normalises to ".log : .h : .c".
TEST(OtherExtensionPieces, SplitsTrimsLowerCasesAndDropsPiecesWithoutDot) {
    struct Case {
        QString box;
        QStringList pieces;
        QString normal;
    };
    const Case cases[] = {
        {" .LOG : .h:cpp : .c ", {".log", ".h", ".c"}, ".log : .h : .c"},
        {"txt", {}, ""},
        {".log : abc", {".log"}, ".log"},
        {":.log:", {".log"}, ".log"},
        {" .LOG:.H ", {".log", ".h"}, ".log : .h"},
        {"Log: .TXT ; .c", {".txt ; .c"}, ".txt ; .c"},
        {"log", {}, ""},
        {"", {}, ""},
        {". x .y", {". x .y"}, ". x .y"},  // blanks and several dots inside stay
        {".a:b:c", {".a"}, ".a"},          // the rest "b:c" holds no dot: dropped
        {"\t.TAR.GZ\n", {".tar.gz"}, ".tar.gz"},
        {QString::fromUtf8(".ÄRGER"), {QString::fromUtf8(".ärger")}, QString::fromUtf8(".ärger")},
    };
    for (const Case& c : cases) {
        // "Log: .TXT ; .c" shows that only colons split: the semicolon piece stays whole.
        EXPECT_EQ(OtherExtensionPieces(c.box), c.pieces) << c.box.toStdString();
        EXPECT_EQ(NormalOtherBoxText(c.box), c.normal) << c.box.toStdString();
    }
}

TEST(QuorvelIniBytes, NothingChosenIsExactlyEightLines) {
    // With nothing chosen the flag reads "update", each empty section still has its header, and
    // the last header ends the file without a blank line after it.
    EXPECT_EQ(QuorvelIniBytes(false, {}),
              QByteArray("[Common]\r\nReindex=update\r\n\r\n[FileType]\r\n\r\n[SearchDir]\r\n\r\n"
                         "[ExtraDir]\r\n"));
}

TEST(QuorvelIniBytes, WritesEveryPartInItsPlace) {
    QuorvelIniLists lists;
    lists.FileTypes.fill(true);
    lists.OtherBox = QString::fromUtf8(" .LOG : .Übung ");
    lists.SearchFolders = {"/home/Ann/Docs/", "/home/Ann/Docs/"};
    lists.Exclusions = {"/home/Ann/Docs/old/", QString::fromUtf8("/home/Ann/Ärger.doc")};
    // The Other box's pieces follow the boxes' fixed list, lower-cased as UTF-8 (Ü becomes ü).
    // Duplicate search folders are written twice, and the letter case of paths is kept.
    EXPECT_EQ(QuorvelIniBytes(true, lists),
              QByteArray("[Common]\r\nReindex=full\r\n\r\n[FileType]\r\n"
                         ".doc\r\n.xls\r\n.ppt\r\n.docx\r\n.xlsx\r\n.pptx\r\n.docm\r\n.xlsm\r\n"
                         ".pptm\r\n.pdf\r\n.html\r\n.htm\r\n.rtf\r\n.txt\r\n.eml\r\n"
                         ".log\r\n.\xc3\xbc"
                         "bung\r\n\r\n"
                         "[SearchDir]\r\n/home/Ann/Docs/\r\n/home/Ann/Docs/\r\n\r\n"
                         "[ExtraDir]\r\n/home/Ann/Docs/old/\r\n/home/Ann/\xc3\x84rger.doc\r\n"));
}

TEST(WriteQuorvelIni, ReplacesTheFileWhole) {
    TempProgramFolder folder;
    // Five hundred bytes of old content leave no tail behind, so the file is replaced rather than
    // overwritten in place.
    folder.write("filter/quorvel.ini", QByteArray(500, 'x'));
    EXPECT_TRUE(WriteQuorvelIni(QuorvelIniPath(folder.path()), false, {}));
    EXPECT_EQ(folder.read("filter/quorvel.ini"), QuorvelIniBytes(false, {}));
}

// The settings are durable once OK has written them: the folder is synced after the
// new file is in place.
TEST(WriteQuorvelIni, SyncsTheFolderOnceTheFileIsInPlace) {
    TempProgramFolder folder;
    folder.write("filter/quorvel.ini", "old");
    // Each sync is noted together with the file's content at that moment, so the single expected
    // note proves there is one sync and that it comes after the new file is in place.
    testing_support::FolderSyncRecorder syncs([&](const QString& synced) {
        return QDir(synced).absolutePath() + ": " + folder.read("filter/quorvel.ini");
    });
    ASSERT_TRUE(WriteQuorvelIni(QuorvelIniPath(folder.path()), true, {}));
    EXPECT_EQ(syncs.notes, QStringList({QDir(folder.filter()).absolutePath() + ": " +
                                        QString::fromUtf8(QuorvelIniBytes(true, {}))}));
}

TEST(WriteQuorvelIni, FailureReportsFalseAndChangesNothing) {
    TempProgramFolder folder;
    // A missing parent folder is not created.
    EXPECT_FALSE(WriteQuorvelIni(folder.file("missing/quorvel.ini"), false, {}));
    EXPECT_FALSE(folder.exists("missing"));
    // Something that is not a file stands in the file's place and cannot be replaced.
    folder.makeFolder("filter/quorvel.ini");
    folder.write("filter/quorvel.ini/keep", "old");
    EXPECT_FALSE(WriteQuorvelIni(QuorvelIniPath(folder.path()), true, {}));
    EXPECT_EQ(folder.read("filter/quorvel.ini/keep"), "old");
}

TEST(WriteQuorvelIni, AFullDiskReportsFalseAndKeepsTheFile) {
    TempProgramFolder folder;
    folder.write("filter/quorvel.ini", "mine");
    {
        // Writes past four bytes fail, and the eight-line file is longer. The old file survives,
        // and no temporary file is left in the folder.
        testing_support::FileSizeLimit full(4);
        EXPECT_FALSE(WriteQuorvelIni(QuorvelIniPath(folder.path()), false, {}));
    }
    EXPECT_EQ(folder.read("filter/quorvel.ini"), "mine");
    EXPECT_EQ(QDir(folder.filter()).entryList(QDir::Files), QStringList{"quorvel.ini"});
}

TEST(WriteQuorvelIni, AReadOnlyFileKeepsItsContent) {
    TempProgramFolder folder;
    folder.write("filter/quorvel.ini", "mine");
    QFile::setPermissions(folder.file("filter/quorvel.ini"), QFile::ReadOwner);
    // The folder is the writing user's own: only the file's mode can stop the write.
    testing_support::HandToUnprivilegedUser(folder.path());
    EXPECT_TRUE(testing_support::RunWithoutPrivileges(
        [&] { return !WriteQuorvelIni(QuorvelIniPath(folder.path()), false, {}); }));
    EXPECT_EQ(folder.read("filter/quorvel.ini"), "mine");
}

QuorvelIniLists Read(const QByteArray& bytes) {
    // The bytes are split into UTF-8 lines first, as the dialog reads the file.
    return QuorvelIniListsFromLines(platform::SplitUtf8Lines(bytes));
}

TEST(QuorvelIniListsFromLines, ReadsBackWhatWasWritten) {
    QuorvelIniLists written;
    written.FileTypes[static_cast<int>(FileTypeBox::Docx)] = true;
    written.FileTypes[static_cast<int>(FileTypeBox::Eml)] = true;
    written.OtherBox = ".log:.h";
    written.SearchFolders = {"/b/", "/a/", "/b/"};
    written.Exclusions = {"/a/x.doc"};
    const QuorvelIniLists read = Read(QuorvelIniBytes(true, written));
    EXPECT_EQ(read.FileTypes, written.FileTypes);
    // The Other box comes back in its normal " : " form, not as typed.
    EXPECT_EQ(read.OtherBox, ".log : .h");
    EXPECT_EQ(read.SearchFolders, written.SearchFolders);
    EXPECT_EQ(read.Exclusions, written.Exclusions);
}

TEST(QuorvelIniListsFromLines, UnmatchedTypesGoToTheOtherBoxAndKnownOnesTickTheirBox) {
    const QuorvelIniLists read =
        Read("[FileType]\r\n.log\r\n.pdf\r\n.DOC\r\n\r\n.h\r\n.htm\r\n [FileType]\r\n");
    FileTypeTicks expected{};
    expected[static_cast<int>(FileTypeBox::Pdf)] = true;
    expected[static_cast<int>(FileTypeBox::Html)] = true;
    EXPECT_EQ(read.FileTypes, expected);
    EXPECT_EQ(read.OtherBox, ".log : .DOC : .h :  [FileType]");
}

TEST(QuorvelIniListsFromLines, SectionsSwitchAsTheDialogReadsThem) {
    const QuorvelIniLists read = Read(
        "/before/\r\n[ExtraDir]\r\n/x1/\r\n[SearchDir]\r\n/s1/\r\n[FileType]\r\n.txt\r\n"
        "[SearchDir]\r\n/S2/\r\n\r\n[ExtraDir]\r\n/x2/\r\n[Common]\r\nReindex=full\r\n");
    FileTypeTicks expected{};
    expected[static_cast<int>(FileTypeBox::Txt)] = true;
    EXPECT_EQ(read.FileTypes, expected);
    EXPECT_EQ(read.OtherBox, "");
    // Search folders: on at [SearchDir], off only at [ExtraDir]; captions keep their case.
    EXPECT_EQ(read.SearchFolders, (QStringList{"/s1/", "[FileType]", ".txt", "/S2/"}));
    // Exclusions: nothing switches them off again.
    EXPECT_EQ(read.Exclusions,
              (QStringList{"/x1/", "[SearchDir]", "/s1/", "[FileType]", ".txt", "[SearchDir]",
                           "/S2/", "/x2/", "[Common]", "Reindex=full"}));
}

TEST(QuorvelIniListsFromLines, NotUtf8ReadsAsNothing) {
    // Byte E9 breaks UTF-8, so even the ".pdf" line before it is lost: the whole file reads as
    // empty.
    const QuorvelIniLists read = Read("[FileType]\r\n.pdf\r\n[SearchDir]\r\n/caf\xe9/\r\n");
    EXPECT_EQ(read.FileTypes, FileTypeTicks{});
    EXPECT_TRUE(read.OtherBox.isEmpty());
    EXPECT_TRUE(read.SearchFolders.isEmpty());
    EXPECT_TRUE(read.Exclusions.isEmpty());
}

}  // namespace
