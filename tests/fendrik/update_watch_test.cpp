// The update watcher's reading of prepared status files, and when a watch ends
// without an update log.
#include "fendrik/core/update_watch.h"

#include <gtest/gtest.h>

#include "tests/support/test_files.h"

namespace {

using testing_support::TempProgramFolder;

// An update log as the watcher finds it: an empty first line, the "[Update Log]" marker, then the
// summary line that the UpdateLog case expects as the status text, followed by other sections that
// the reader does not return.
const QByteArray kLog =
    "\r\n[Update Log]\r\n2026-03-02 09:06:10  Search index was created.(3 files)\r\n\r\n"
    "[Search folder]\r\n/home/ann/docs\r\n\r\n[Search file type]\r\n.txt\r\n";

// One prepared status file: name labels the case in listings, bytes are written as the file, and
// kind and text are the view that reading it must give.
struct ReadCase {
    const char* name;
    QByteArray bytes;
    StatusFileKind kind;
    QString text;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class StatusFileReading : public ::testing::TestWithParam<ReadCase> {};

// Each case writes its bytes as filter/srep.txt in a fresh temporary program folder and reads them
// back. The text is compared only for kinds other than UnknownLog, whose cases give no text to
// check.
TEST_P(StatusFileReading, GivesKindAndStatusText) {
    TempProgramFolder folder;
    folder.write("filter/srep.txt", GetParam().bytes);
    const StatusFileView view = ReadStatusFile(folder.filter() + "srep.txt");
    EXPECT_EQ(view.Kind, GetParam().kind);
    if (view.Kind != StatusFileKind::UnknownLog) {
        EXPECT_EQ(view.StatusText, GetParam().text);
    }
}

// Bytes that are not valid UTF-8 read like an empty file. A lone line end gives UnknownLog. A
// leading byte order mark and a missing last line end are absent from the text. The marker is
// matched with its surrounding blanks trimmed, only with exact case, and on any line. A marker at
// the very end gives empty text.
INSTANTIATE_TEST_SUITE_P(
    Files, StatusFileReading,
    ::testing::Values(
        ReadCase{"Empty", "", StatusFileKind::NoLines, "Index is not created."},
        ReadCase{"NotUtf8", "2026-03-02 09:05:10  Create index... (1/2)   /d/\xff.txt\r\n",
                 StatusFileKind::NoLines, "Index is not created."},
        ReadCase{"OnlyLineEnd", "\r\n", StatusFileKind::UnknownLog, ""},
        ReadCase{"StatusLine",
                 "2026-03-02 09:05:10  Create index... (1/2)   /d/\xc3\xa9t\xc3\xa9.txt\r\n",
                 StatusFileKind::StatusLine,
                 QString::fromUtf8(
                     "2026-03-02 09:05:10  Create index... (1/2)   /d/\xc3\xa9t\xc3\xa9.txt")},
        ReadCase{"StatusLineWithBom",
                 "\xEF\xBB\xBF"
                 "2026-03-02 09:05:03  xdoc2txt does not install.\r\n",
                 StatusFileKind::StatusLine, "2026-03-02 09:05:03  xdoc2txt does not install."},
        ReadCase{"StatusLineWithoutLineEnd", "2026-03-02 09:05:03  Creating search file list...",
                 StatusFileKind::StatusLine, "2026-03-02 09:05:03  Creating search file list..."},
        ReadCase{"UpdateLog", kLog, StatusFileKind::UpdateLog,
                 "2026-03-02 09:06:10  Search index was created.(3 files)"},
        ReadCase{"MarkerWithBlanks", "\n \t[Update Log]  \nsummary\n", StatusFileKind::UpdateLog,
                 "summary"},
        ReadCase{"MarkerFoundAfterOtherLines", "\nnoise\n[update log]\n[Update Log]\nsummary\n",
                 StatusFileKind::UpdateLog, "summary"},
        ReadCase{"EndsWithMarker", "\r\n[Update Log]\r\n", StatusFileKind::UpdateLog, ""},
        ReadCase{"EmptyFirstLineWithoutMarker", "\r\n[Search folder]\r\n/d\r\n",
                 StatusFileKind::UnknownLog, ""}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// A file that does not exist gives the same view as an empty one.
TEST(StatusFileReading, MissingFileMeansIndexNotCreated) {
    TempProgramFolder folder;
    const StatusFileView view = ReadStatusFile(folder.filter() + "srep.txt");
    EXPECT_EQ(view.Kind, StatusFileKind::NoLines);
    EXPECT_EQ(view.StatusText, "Index is not created.");
}

// A folder at the file's path stands for a file that exists but cannot be loaded, which gets a
// kind of its own.
TEST(StatusFileReading, FileThatCannotBeOpenedChangesNothing) {
    TempProgramFolder folder;
    folder.makeFolder("filter/srep.txt");  // exists, but cannot be loaded as a file
    EXPECT_EQ(ReadStatusFile(folder.filter() + "srep.txt").Kind, StatusFileKind::Unreadable);
}

TEST(WatchEnd, EndsWithoutLogOnlyWhenTheBuilderHadEnded) {
    const StatusFileKind kinds[] = {StatusFileKind::Unreadable, StatusFileKind::NoLines,
                                    StatusFileKind::StatusLine, StatusFileKind::UpdateLog,
                                    StatusFileKind::UnknownLog};
    // Every kind is tried with the builder both running and ended, so an ended builder ends the
    // watch for each kind except UpdateLog.
    for (const StatusFileKind kind : kinds) {
        // The status text is left empty, so only the kind can decide the result.
        const StatusFileView view{kind, {}};
        EXPECT_FALSE(EndsWatchWithoutLog(view, false)) << static_cast<int>(kind);
        // An update log ends the watch by its own count of ticks, never this way.
        EXPECT_EQ(EndsWatchWithoutLog(view, true), kind != StatusFileKind::UpdateLog)
            << static_cast<int>(kind);
    }
}

}  // namespace
