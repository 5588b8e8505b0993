// Update runs of the built index builder compared with a full rebuild of the same tree:
// whatever changed, the update's index is the rebuild's byte for byte and only new or
// changed documents reach the converter; an update that changes nothing keeps the
// previous stores as they are; records that the old stores do not really hold are
// converted again.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include "tests/quorvel/index_run_fixture.h"

namespace {

using quorvel_testing::IndexRunTest;

// The file's inode number: the same one after a run means the run kept the file.
ino_t Inode(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

class IndexUpdateTest : public IndexRunTest {
public:
    // For the changes of the table below.
    using IndexRunTest::docs;
    using IndexRunTest::WriteDocument;
    QStringList folders = {QStringLiteral("d1/"), QStringLiteral("d2/"), QStringLiteral("d3/")};

protected:
    // Documents in three folders; e.htm is listed by its path only.
    void WriteTree() {
        WriteDocument(QStringLiteral("d1/a.txt"), "alpha one");
        WriteDocument(QStringLiteral("d1/b.txt"), "beta two");
        WriteDocument(QStringLiteral("d2/c.txt"), "gamma three");
        WriteDocument(QStringLiteral("d2/e.htm"), "<p>epsilon</p>");
        WriteDocument(QStringLiteral("d3/f.txt"), "phi four");
    }
    void Settings(bool full) const {
        WriteSettings({QStringLiteral(".txt"), QStringLiteral(".htm")}, folders, full);
    }
    // The converter's calls since the last look, relative to docs, sorted.
    QStringList TakeRelativeCalls() const {
        QStringList calls = TakeCalls();
        for (QString& call : calls) call.remove(0, docs.path().size());
        calls.sort();
        return calls;
    }
    bool StoresKeptSince(ino_t text, ino_t folded) const {
        return Inode(program.file(QStringLiteral("filter/sindex.dat"))) == text &&
               Inode(program.file(QStringLiteral("filter/sindexc.dat"))) == folded;
    }
};

struct UpdateCase {
    const char* name;
    std::function<void(IndexUpdateTest&)> change;
    QStringList converted;  // relative to docs
    bool storesKept = false;  // nothing changed: the previous stores stay as they are
};

void PrintTo(const UpdateCase& c, std::ostream* out) { *out << c.name; }

class IndexUpdateCases : public IndexUpdateTest,
                         public ::testing::WithParamInterface<UpdateCase> {};

TEST_P(IndexUpdateCases, UpdateGivesTheBytesOfAFullRebuild) {
    WriteTree();
    Settings(/*full=*/false);
    RunAndExpectSuccess();  // no index yet: a full run
    EXPECT_EQ(TakeRelativeCalls().size(), 4);
    const QByteArray first = Index();
    const ino_t text = Inode(program.file(QStringLiteral("filter/sindex.dat")));
    const ino_t folded = Inode(program.file(QStringLiteral("filter/sindexc.dat")));

    GetParam().change(*this);
    Settings(/*full=*/false);
    RunAndExpectSuccess();
    EXPECT_EQ(TakeRelativeCalls(), GetParam().converted);
    const QByteArray updated = Index();
    const bool unchanged = GetParam().storesKept;
    EXPECT_EQ(StoresKeptSince(text, folded), unchanged);
    if (unchanged) {
        EXPECT_EQ(updated, first);
    }
    EXPECT_TRUE(StatusWithoutStamps().startsWith("\r\n[Update Log]\r\n"));
    EXPECT_EQ(LeftByTheRun(), QStringList());

    Settings(/*full=*/true);
    RunAndExpectSuccess();
    EXPECT_EQ(Index(), updated);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, IndexUpdateCases,
    ::testing::Values(
        UpdateCase{"Unchanged", [](IndexUpdateTest&) {}, {}, /*storesKept=*/true},
        UpdateCase{"Changed",
                   [](IndexUpdateTest& t) {
                       t.WriteDocument(QStringLiteral("d1/b.txt"), "beta, written again");
                   },
                   {QStringLiteral("d1/b.txt")}},
        UpdateCase{"AddedToTheFirstFolder",
                   [](IndexUpdateTest& t) { t.WriteDocument(QStringLiteral("d1/new.txt"), "new"); },
                   {QStringLiteral("d1/new.txt")}},
        UpdateCase{"AddedInANewLastFolder",
                   [](IndexUpdateTest& t) {
                       t.WriteDocument(QStringLiteral("d4/new.txt"), "new");
                       t.folders << QStringLiteral("d4/");
                   },
                   {QStringLiteral("d4/new.txt")}},
        UpdateCase{
            "RemovedInTheMiddle",
            [](IndexUpdateTest& t) { QFile::remove(t.docs.file(QStringLiteral("d2/c.txt"))); },
            {}},
        UpdateCase{"LastFolderRemoved", [](IndexUpdateTest& t) { t.folders.removeLast(); }, {}},
        UpdateCase{"Moved",
                   [](IndexUpdateTest& t) {
                       QFile::rename(t.docs.file(QStringLiteral("d1/a.txt")),
                                     t.docs.file(QStringLiteral("d3/a.txt")));
                   },
                   {QStringLiteral("d3/a.txt")}},
        UpdateCase{
            "FoldersReordered",
            [](IndexUpdateTest& t) {
                t.folders = {QStringLiteral("d3/"), QStringLiteral("d2/"), QStringLiteral("d1/")};
            },
            {}}),
    [](const ::testing::TestParamInfo<UpdateCase>& info) { return std::string(info.param.name); });

TEST_F(IndexUpdateTest, OldLinesThatPointAtOtherRecordsAreConvertedAgain) {
    WriteTree();
    Settings(/*full=*/false);
    RunAndExpectSuccess();
    TakeCalls();
    const QByteArray first = Index();

    // Every offset zeroed, the first four fields intact: only the first line's record
    // really lies at 0.
    QString damaged = QString::fromUtf8(Filter(QStringLiteral("sindexi.dat")));
    damaged.replace(QRegularExpression(QStringLiteral(";;\\d+\\r\\n")), QStringLiteral(";;0\r\n"));
    program.write(QStringLiteral("filter/sindexi.dat"), damaged.toUtf8());
    const QString firstPath = damaged.section(QStringLiteral(";;"), 0, 0);

    RunAndExpectSuccess();
    QStringList calls = TakeCalls();
    EXPECT_EQ(calls.size(), 3);  // the four .txt documents but the first one
    EXPECT_FALSE(calls.contains(firstPath));
    EXPECT_EQ(Index(), first);

    // And the next update finds a sound index again.
    RunAndExpectSuccess();
    EXPECT_TRUE(TakeCalls().isEmpty());
    EXPECT_EQ(Index(), first);
}

}  // namespace
