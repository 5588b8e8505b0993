// What the index builder makes of quorvel.ini: one table of files and their results.
#include "quorvel/index_settings_reader.h"

#include <gtest/gtest.h>

#include "tests/support/test_files.h"

namespace {

using testing_support::TempFolder;

// One row of the table: a name printed with each failed expectation, the bytes written as
// quorvel.ini, and the flag and three lists the reader is expected to leave in the state.
struct Case {
    const char* name;
    // A null pointer writes no quorvel.ini at all; an empty string writes an empty file, and these
    // are two separate rows.
    const char* bytes;  // nullptr: no file
    bool fullRebuild;
    QStringList types, folders, excludes;
};

// CRLF lines, a blank line between sections, and sections in the order Common, FileType,
// SearchDir, ExtraDir; the update and byte-order-mark rows reuse the three expected lists below.
const char kDialogFull[] =
    "[Common]\r\nReindex=full\r\n\r\n[FileType]\r\n.doc\r\n.pdf\r\n\r\n[SearchDir]\r\n"
    "/home/u/docs/\r\n/data/\r\n\r\n[ExtraDir]\r\n/home/u/docs/tmp/\r\n/data/x.pdf\r\n";
const QStringList kTypes{".doc", ".pdf"};
const QStringList kFolders{"/home/u/docs/", "/data/"};
const QStringList kExcludes{"/home/u/docs/tmp/", "/data/x.pdf"};

// Headers count only as the exact line, case included: a trailing blank or another case makes a
// data line. The rows expect sections to be taken in forward order only, so a header of an earlier
// section drops its lines. For example, [FileType] after [SearchDir] leaves no file types, and
// [Common] after [ExtraDir] sets no flag. In [Common], a line with both "reindex=" and "full" sets
// the flag in any case and in either order, so REINDEX=FULLY sets it while "Reindex =full" does
// not.
TEST(ReadIndexSettings, Table) {
    const Case cases[] = {
        {"as the dialog writes it", kDialogFull, true, kTypes, kFolders, kExcludes},
        {"update",
         "[Common]\r\nReindex=update\r\n\r\n[FileType]\r\n.doc\r\n.pdf\r\n\r\n[SearchDir]\r\n"
         "/home/u/docs/\r\n/data/\r\n\r\n[ExtraDir]\r\n/home/u/docs/tmp/\r\n/data/x.pdf\r\n",
         false, kTypes, kFolders, kExcludes},
        {"byte-order mark",
         "\xef\xbb\xbf[Common]\r\nReindex=full\r\n[FileType]\r\n.doc\r\n.pdf\r\n[SearchDir]\r\n"
         "/home/u/docs/\r\n/data/\r\n[ExtraDir]\r\n/home/u/docs/tmp/\r\n/data/x.pdf",
         true, kTypes, kFolders, kExcludes},
        {"lone LF",
         "[Common]\nReindex=full\n\n[FileType]\n.doc\n.pdf\n\n[SearchDir]\n/home/u/docs/\n/data/\n"
         "\n[ExtraDir]\n/home/u/docs/tmp/\n/data/x.pdf\n",
         true, kTypes, kFolders, kExcludes},
        {"lone CR",
         "[Common]\rReindex=full\r\r[FileType]\r.doc\r.pdf\r\r[SearchDir]\r/home/u/docs/\r/data/\r"
         "\r[ExtraDir]\r/home/u/docs/tmp/\r/data/x.pdf\r",
         true, kTypes, kFolders, kExcludes},
        {"headers only",
         "[Common]\r\n[FileType]\r\n[SearchDir]\r\n[ExtraDir]\r\n",
         false,
         {},
         {},
         {}},
        {"empty file", "", false, {}, {}, {}},
        {"missing file", nullptr, false, {}, {}, {}},
        {"one invalid byte in the last line",
         "[Common]\r\nReindex=full\r\n[FileType]\r\n.doc\r\n[SearchDir]\r\n/a/\r\n[ExtraDir]\r\n/a/"
         "\xe9t\xe9\r\n",
         false,
         {},
         {},
         {}},
        {"a header with a blank is a data line",
         "[Common]\r\n[FileType] \r\nReindex=\r\n[SearchDir]\r\n[FileType] \r\n",
         false,
         {},
         {"[FileType] "},
         {}},
        {"a header line with reindex= and full in [Common]",
         "[Common]\r\n[FileType] reindex=full\r\n[FileType]\r\n.doc\r\n",
         true,
         {".doc"},
         {},
         {}},
        {"Reindex=full under [FileType] is a file type",
         "[Common]\r\nReindex=update\r\n[FileType]\r\nReindex=full\r\n",
         false,
         {"Reindex=full"},
         {},
         {}},
        {"data lines are kept as they stand",
         "[FileType]\r\n .doc\r\n.DOC\r\n.doc\r\n.doc\r\n[SearchDir]\r\n  \r\nrelative/dir\r\n",
         false,
         {" .doc", ".DOC", ".doc", ".doc"},
         {"  ", "relative/dir"},
         {}},
        {"[SearchDir] before [FileType] leaves no file types",
         "[Common]\r\nReindex=full\r\n[SearchDir]\r\n/a/\r\n[FileType]\r\n.doc\r\n[ExtraDir]\r\n/a/"
         "b/\r\n",
         true,
         {},
         {"/a/"},
         {"/a/b/"}},
        {"two [FileType] sections around a second [Common]",
         "[Common]\r\nReindex=update\r\n[FileType]\r\n.doc\r\n[Common]\r\nReindex=full\r\n["
         "FileType]\r\n"
         ".pdf\r\n[SearchDir]\r\n/a/\r\n",
         false,
         {".doc", ".pdf"},
         {"/a/"},
         {}},
        {"[ExtraDir] first fills only the exclusions",
         "[ExtraDir]\r\n/x/\r\n[Common]\r\nReindex=full\r\n[FileType]\r\n.doc\r\n[SearchDir]\r\n/a/"
         "\r\n",
         false,
         {},
         {},
         {"/x/"}},
        {"lines before the first header and headers in another case",
         "/orphan/\r\n[Common]\r\n[filetype]\r\n[FileType]\r\n[searchdir]\r\n",
         false,
         {"[searchdir]"},
         {},
         {}},
        {"REINDEX=FULLY sets the flag", "[Common]\r\nREINDEX=FULLY\r\n", true, {}, {}, {}},
        {"both texts anywhere in the line", "[Common]\r\nx=full; reindex=\r\n", true, {}, {}, {}},
        {"a blank before the equals sign", "[Common]\r\nReindex =full\r\n", false, {}, {}, {}},
        {"nothing clears the flag again",
         "[Common]\r\nReindex=full\r\nReindex=update\r\n",
         true,
         {},
         {},
         {}},
    };
    // A fresh folder for each row keeps one row's file from being read in the next.
    for (const Case& c : cases) {
        TempFolder folder;
        if (c.bytes) folder.write("quorvel.ini", c.bytes);
        IndexRunState state;
        state.ExeFolder = folder.path();
        // The stale file list and the flag set beforehand show that the reader resets both. The
        // flag ends false unless the file sets it, and the file list is always emptied.
        state.FileList = {"left from before"};
        state.FullRebuild = true;
        // The reader returns true even for a missing, empty or undecodable file. A single invalid
        // UTF-8 byte makes the whole file read as empty.
        EXPECT_TRUE(ReadIndexSettings(state)) << c.name;
        EXPECT_EQ(state.FullRebuild, c.fullRebuild) << c.name;
        EXPECT_EQ(state.FileTypeList, c.types) << c.name;
        EXPECT_EQ(state.SearchFolderList, c.folders) << c.name;
        EXPECT_EQ(state.ExcludeList, c.excludes) << c.name;
        EXPECT_TRUE(state.FileList.isEmpty()) << c.name;
    }
}

// A quorvel.ini that exists but cannot be read is the only case shown with a false result. The
// lists and the flag are still reset as for an empty file.
TEST(ReadIndexSettings, AFileThatCannotBeReadIsReportedAndReadsAsEmpty) {
    TempFolder folder;
    // A folder in the file's place, given a child so that it is not empty, makes opening
    // quorvel.ini fail.
    folder.makeFolder("quorvel.ini/in-the-way");
    IndexRunState state;
    state.ExeFolder = folder.path();
    // This folder is set beforehand so that its removal shows the lists are cleared on the failing
    // path too.
    state.SearchFolderList = {"/a/"};
    EXPECT_FALSE(ReadIndexSettings(state));
    EXPECT_TRUE(state.SearchFolderList.isEmpty());
    EXPECT_FALSE(state.FullRebuild);
}

}  // namespace
