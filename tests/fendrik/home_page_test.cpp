// The home page, byte for byte: the guide page without index and status file, the
// status page for a status line and for an update log, and escaping of status text.
#include "fendrik/core/home_page.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "fendrik/core/frameset_page.h"
#include "platform/local_time.h"
#include "quorvel/status_file.h"
#include "tests/fendrik/page_test_support.h"
#include "tests/support/file_size_limit.h"

using namespace page_testing;

namespace {

// The index builder's own status-file writer, with its clock fixed at a known minute.
class FixedClockStatusFile : public StatusFile {
public:
    // The constructor fixes the clock before any status line is written, so WriteProgress stamps
    // 2013-01-18 09:05:03, the time the expected body spells out.
    explicit FixedClockStatusFile(const PageFolder& folder) : StatusFile(folder.folder.filter()) {
        platform::SetClockForTests([] { return QDateTime(QDate(2013, 1, 18), QTime(9, 5, 3)); });
    }
    // An empty function restores the real clock. Used as a temporary, the object fixes the clock
    // only for the one full expression that calls WriteProgress.
    ~FixedClockStatusFile() { platform::SetClockForTests({}); }
};

// Writes main.html through WriteHomePage and returns its bytes. A failed write is reported by the
// EXPECT, but the bytes are still returned, so the caller's comparison also runs and names its
// case.
QByteArray Written(const PageFolder& folder) {
    EXPECT_EQ(WriteHomePage(folder.pages), kPageWritten);
    return folder.Page("main.html");
}

// With no index file and no status file, the body is this fixed guide text between the shared head
// and footer.
TEST(HomePage, WithoutIndexOrStatusFileIsTheGuidePage) {
    PageFolder folder;
    const QStringList guide{
        "<BODY>", "<B>[Index is not created]</B><BR>",
        "<BR>",   "Please create Index according to the following operation flow.<BR>",
        "<BR>",   "- Click 'Setting' on this windows's menu.<BR>",
        "<BR>",   "- Select 'Search File type' and set search file type.<BR>",
        "<BR>",   "- Select 'Search Folder' and set search folder.<BR>",
        "<BR>",   "- Click 'Update Index just now' button. Then Index will be created.<BR>",
        "<BR>",   "- If necessary, set index auto update on 'System Setting'.<BR>",
    };
    EXPECT_EQ(Written(folder), PageFile(Head() + guide + Footer()));
}

TEST(HomePage, AnyOneIndexFileGivesAnEmptyStatusPage) {
    // Each index file alone counts as an index, even when empty, so the guide is gone and the body
    // is only "<BODY>". A fresh folder per name keeps one file from hiding the others.
    for (const char* name : {"sindex.dat", "sindexi.dat", "sindexc.dat"}) {
        PageFolder folder;
        folder.folder.write(QStringLiteral("filter/") + name, "");
        EXPECT_EQ(Written(folder), PageFile(Head() + QStringList{"<BODY>"} + Footer())) << name;
    }
}

TEST(HomePage, StatusLineIsShownWithABreak) {
    PageFolder folder;
    // The line comes from the builder's own writer, so the page is checked against the real
    // layout: two blanks after the stamp, three before the path, then " <BR>" added by the page.
    FixedClockStatusFile(folder).WriteProgress(2, 3, "/home/u/docs/memo.txt");
    const QStringList body{
        "<BODY>", "2013-01-18 09:05:03  Create index... (2/3)   /home/u/docs/memo.txt <BR>"};
    EXPECT_EQ(Written(folder), PageFile(Head() + body + Footer()));
}

// Each line of the status file is a line of the page: a header in bold, any other line
// with a break; the text escaped, a file that is not UTF-8 shown as no lines at all.
TEST(HomePage, ShowsTheStatusFileLineByLine) {
    // what names the case in failure messages; status holds the raw bytes of srep.txt; body is the
    // expected lines between head and footer.
    const struct {
        const char* what;
        QByteArray status;
        QStringList body;
    } cases[] = {
        {"an update log keeps its empty first line",
         "\r\n[Update Log]\r\n2013-01-18 09:05:03  Search index was created.(3 files)\r\n"
         "\r\n[Search folder]\r\n/home/u/docs\r\n/home/u/\xE6\x96\x87\xE6\x9B\xB8\r\n"
         "\r\n[Search file type]\r\n.txt\r\n.doc\r\n",
         {
             "<BODY>",
             "",
             "<B> [Update Log] </B><BR>",
             "2013-01-18 09:05:03  Search index was created.(3 files) <BR>",
             " <BR>",
             "<B> [Search folder] </B><BR>",
             "/home/u/docs <BR>",
             QString::fromUtf8("/home/u/\xE6\x96\x87\xE6\x9B\xB8 <BR>"),
             " <BR>",
             "<B> [Search file type] </B><BR>",
             ".txt <BR>",
             ".doc <BR>",
         }},
        {"a bracket counts only as the first character",
         "x\r\n [not bold]\r\n[bold\r\n",
         {"<BODY>", "x <BR>", " [not bold] <BR>", "<B> [bold </B><BR>"}},
        {"the text is escaped",
         "2013-01-18 09:05:03  Create index... (1/1)   /d/<script>a&b\".txt\r\n[<i>]\r\n",
         {"<BODY>",
          "2013-01-18 09:05:03  Create index... (1/1)   /d/&lt;script&gt;a&amp;b&quot;.txt <BR>",
          "<B> [&lt;i&gt;] </B><BR>"}},
        {"not UTF-8", "2013-01-18 09:05:03  \xFF\xFE bad\r\n", {"<BODY>"}},
    };
    for (const auto& c : cases) {
        PageFolder folder;
        // Only the status file is written, with no index file, so every difference in the page
        // comes from its lines.
        folder.folder.write("filter/srep.txt", c.status);
        EXPECT_EQ(Written(folder), PageFile(Head() + c.body + Footer())) << c.what;
    }
}

TEST(HomePage, UnreadableStatusFileLeavesThePreviousPage) {
    PageFolder folder;
    // The path exists but holds a folder, so loading fails; WriteHomePage must report
    // kPageWriteFailed and leave the earlier main.html in place.
    folder.folder.makeFolder("filter/srep.txt");  // exists, but cannot be loaded
    folder.folder.write("page/main.html", "previous");
    EXPECT_EQ(WriteHomePage(folder.pages), kPageWriteFailed);
    EXPECT_EQ(folder.Page("main.html"), "previous");
}

TEST(HomePage, AFifoInThePlaceOfTheStatusFileLeavesThePreviousPageWithoutWaiting) {
    PageFolder folder;
    // Opening a FIFO for reading normally blocks until a writer opens it. The test expects
    // WriteHomePage to fail at once instead, and to leave main.html untouched.
    ASSERT_EQ(mkfifo(QFile::encodeName(folder.folder.file("filter/srep.txt")).constData(), 0600), 0);
    folder.folder.write("page/main.html", "previous");
    EXPECT_EQ(WriteHomePage(folder.pages), kPageWriteFailed);
    EXPECT_EQ(folder.Page("main.html"), "previous");
}

TEST(HomePage, AFullDiskLeavesThePreviousPage) {
    PageFolder folder;
    folder.folder.write("page/main.html", "previous");
    {
        // The limit lasts only for this scope, so writing the page fails inside it, while reading
        // the previous page back afterwards is not affected.
        testing_support::FileSizeLimit full(4);
        EXPECT_EQ(WriteHomePage(folder.pages), kPageWriteFailed);
    }
    EXPECT_EQ(folder.Page("main.html"), "previous");
}

TEST(FramesetPage, HoldsTheTwoFrames) {
    PageFolder folder;
    // The earlier content shows that an existing index.html is replaced, not kept.
    folder.folder.write("page/index.html", "something else");
    ASSERT_EQ(WriteFramesetPage(folder.pages), kPageWritten);
    const QStringList frames{
        "<FRAMESET ROWS=\"100,*\" BORDER=\"1\">",
        "<FRAME SRC=\"search.html\" NAME=\"FrTop\" SCROLLING=\"no\" NORESIZE>",
        "<FRAME SRC=\"main.html\" NAME=\"FrBody\">",
        "</FRAMESET>",
        "</HTML>",
    };
    // The frameset page uses the shared head but not the footer; its own lines end with "</HTML>".
    EXPECT_EQ(folder.Page("index.html"), PageFile(Head() + frames));
}

}  // namespace
