// One index run inside the test process, over documents of types the converter is never
// given, so that no program starts: the order of the status lines, the reuse of old
// records (also old lines and stores that do not hold what they claim) and the clean-up
// of the converter's files, all of it under the sanitizers too. Whole runs of the built program,
// with a converter, are in the end-to-end suites.
#include "quorvel/build_index.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTimeZone>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/local_time.h"
#include "quorvel/index_files.h"
#include "tests/support/test_files.h"

namespace {

using testing_support::TempFolder;
using testing_support::TempProgramFolder;

constexpr qint64 kDocumentSeconds = 1357376823;  // 2013-01-05 09:07:03 UTC

// Calls record at every pass of the event loop that the run lets through, until the
// object goes away.
class EventPassRecorder : public QObject {
public:
    explicit EventPassRecorder(std::function<void()> record) : record_(std::move(record)) {
        Schedule();
    }

private:
    void Schedule() {
        // Posted in one pass, delivered in the next.
        QTimer::singleShot(0, this, [this] {
            record_();
            Schedule();
        });
    }
    std::function<void()> record_;
};

class BuildIndexTest : public ::testing::Test {
protected:
    TempProgramFolder program;
    TempFolder docs;
    IndexRunState run;

    void SetUp() override {
        platform::SetClockForTests([] { return QDateTime(QDate(2013, 1, 18), QTime(9, 5, 3)); });
        // Present and runnable, as the run requires, but never started: no document here
        // is converted.
        program.writeExecutable(QStringLiteral("filter/xdoc2txt"), "not a program");
        run.ExeFolder = program.filter();
    }
    void TearDown() override { platform::SetClockForTests({}); }

    // One document in a search folder of its own, so that the walk order is the order
    // of the folders. Returns its FileListEntry.
    QString Document(const QString& folder, const QString& name, const QByteArray& bytes) const {
        const QString relative = folder + QStringLiteral("/") + name;
        docs.write(relative, bytes);
        QFile file(docs.file(relative));
        EXPECT_TRUE(file.open(QIODevice::ReadWrite));
        EXPECT_TRUE(
            file.setFileTime(QDateTime::fromSecsSinceEpoch(kDocumentSeconds, QTimeZone::utc()),
                             QFileDevice::FileModificationTime));
        return FileListEntry(docs.file(relative), kDocumentSeconds,
                             static_cast<quint64>(bytes.size()));
    }
    void WriteSettings(const QStringList& folders, bool full) const {
        QByteArray ini = QByteArray("[Common]\r\nReindex=") + (full ? "full" : "update") +
                         "\r\n\r\n[FileType]\r\n.htm\r\n\r\n[SearchDir]\r\n";
        for (const QString& folder : folders)
            ini += docs.file(folder + QStringLiteral("/")).toUtf8() + "\r\n";
        ini += "\r\n[ExtraDir]\r\n";
        program.write(QStringLiteral("filter/quorvel.ini"), ini);
    }
    QByteArray Filter(const char* name) const {
        return program.read(QStringLiteral("filter/") + QString::fromUtf8(name));
    }
};

QByteArray Path(const QString& entry) { return entry.section(QStringLiteral(";;"), 0, 0).toUtf8(); }

QByteArray Line(const QString& entry, qsizetype textLen, qsizetype pathLen, qsizetype offset) {
    return entry.toUtf8() + ";;" + QByteArray::number(textLen) + ";;" +
           QByteArray::number(pathLen) + ";;" + QByteArray::number(offset) + "\r\n";
}

TEST_F(BuildIndexTest, StatusLinesFollowTheStepsOfTheRun) {
    const QString a = Document(QStringLiteral("d1"), QStringLiteral("a.htm"), "a");
    const QString b = Document(QStringLiteral("d2"), QStringLiteral("b.htm"), "b");
    WriteSettings({QStringLiteral("d1"), QStringLiteral("d2")}, /*full=*/true);

    // What srep.txt holds each time the run lets events through: during the walk and
    // before each document, that is before the document's own progress line.
    std::vector<std::string> seen;
    {
        const QString status = program.file(QStringLiteral("filter/srep.txt"));
        EventPassRecorder recorder([&] {
            const std::string now = QFile::exists(status)
                                        ? testing_support::ReadFileBytes(status).toStdString()
                                        : "<none>";
            if (seen.empty() || seen.back() != now) seen.push_back(now);
        });
        BuildIndex(run);
    }
    // The progress line of the first document may not have reached the disk yet: a line
    // that the next one replaces at once need not.
    const std::vector<std::string> expected = {
        "2013-01-18 09:05:03  Creating search file list...\r\n",
        "2013-01-18 09:05:03  Create index... (1/2)   " + Path(a).toStdString() + "\r\n"};
    ASSERT_GE(seen.size(), 1u);
    EXPECT_LE(seen.size(), 2u);
    EXPECT_TRUE(std::equal(seen.begin(), seen.end(), expected.begin()));
    EXPECT_EQ(Filter("srep.txt"),
              "\r\n[Update Log]\r\n2013-01-18 09:05:03  Search index was created.(2 files)\r\n"
              "\r\n[Search folder]\r\n" +
                  docs.file(QStringLiteral("d1/")).toUtf8() + "\r\n" +
                  docs.file(QStringLiteral("d2/")).toUtf8() +
                  "\r\n\r\n[Search file type]\r\n.htm\r\n");
    EXPECT_EQ(Filter("sindexi.dat"),
              Line(a, 0, Path(a).size(), 0) + Line(b, 0, Path(b).size(), Path(a).size()));
}

TEST_F(BuildIndexTest, UpdateCopiesOldRecordsAndTakesLinesThatHoldNoRecordAsNew) {
    const QString a = Document(QStringLiteral("d1"), QStringLiteral("a.htm"), "a");
    const QString b = Document(QStringLiteral("d2"), QStringLiteral("b.htm"), "b");
    const QString c = Document(QStringLiteral("d3"), QStringLiteral("c.htm"), "c");
    const QString d = Document(QStringLiteral("d4"), QStringLiteral("d.htm"), "d");
    const QString e = Document(QStringLiteral("d5"), QStringLiteral("e.htm"), "e");
    const QString f = Document(QStringLiteral("d6"), QStringLiteral("f.htm"), "f");
    WriteSettings({"d1", "d2", "d3", "d4", "d5", "d6"}, /*full=*/false);
    const qsizetype la = Path(a).size(), lf = Path(f).size();

    // The previous run's index, made by hand. Its folded store holds a text that folding
    // would not give, to show that a reused record is copied and not folded again; it
    // ends before the record of f.
    const QByteArray oldText = "alpha text" + Path(a) + "Zeta Text" + Path(f);
    program.write(QStringLiteral("filter/sindex.dat"), oldText);
    program.write(QStringLiteral("filter/sindexc.dat"), "ALPHA-TEXT" + Path(a).toUpper());
    const QString eWithOtherSize = e.section(QStringLiteral(";;"), 0, 2) + QStringLiteral(";;999");
    program.write(QStringLiteral("filter/sindexi.dat"),
                  Line(a, 10, la, 0) + Line(f, 9, lf, 10 + la) +
                      Line(b, -5, Path(b).size(), 0) +         // negative length
                      Line(c, 6'000'000, Path(c).size(), 0) +  // longer than any record
                      Line(d, 4, Path(d).size(), 1'000'000) +  // past the end of the store
                      Line(eWithOtherSize, 10, la, 0));        // another size: not this document

    BuildIndex(run);

    QByteArray list = Line(a, 10, la, 0);
    QByteArray text = "alpha text" + Path(a);
    QByteArray folded = "ALPHA-TEXT" + Path(a).toUpper();
    // f as well: the old folded store does not hold its record.
    for (const QString& entry : {b, c, d, e, f}) {
        list += Line(entry, 0, Path(entry).size(), text.size());
        text += Path(entry);
        folded += Path(entry).toUpper();
    }
    EXPECT_EQ(Filter("sindexi.dat"), list);
    EXPECT_EQ(Filter("sindex.dat"), text);
    EXPECT_EQ(Filter("sindexc.dat"), folded);
}

TEST(DeleteConverterFiles, RemovesEveryFileWhoseNameBeginsWithTempAndNoneOfTheIndexBuilders) {
    TempFolder folder;
    for (const char* name : {"temp", "temp20130118090503000123.bat", "template.txt", "Temp.bat",
                             "xtemp.dat", "tempdir/inside.txt"})
        folder.write(QString::fromUtf8(name), "x");
    ASSERT_TRUE(QFile::link(folder.file("no such file"), folder.file("templink")));
    // The index builder's own files stand in the same folder.
    const QStringList own = {kIndexListFileName,
                             kTextStoreFileName,
                             kFoldedStoreFileName,
                             WorkingFileName(kIndexListFileName),
                             WorkingFileName(kTextStoreFileName),
                             WorkingFileName(kFoldedStoreFileName),
                             kStatusFileName,
                             kSettingsFileName,
                             kRunLockFileName,
                             kStatusLockFileName,
                             "quorvel",
                             "xdoc2txt"};
    for (const QString& name : own) folder.write(name, "x");
    DeleteConverterFiles(folder.path());
    QStringList kept = own + QStringList({"Temp.bat", "tempdir", "xtemp.dat"});
    kept.sort();
    EXPECT_EQ(QDir(folder.path())
                  .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name),
              kept);
    EXPECT_TRUE(folder.exists("tempdir/inside.txt"));
}

}  // namespace
