// Whole runs of the built index builder: a full run compared byte for byte, update runs
// that reuse unchanged documents (the converter then is not called), and the limits
// each record is kept within.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/quorvel/index_run_fixture.h"

namespace {

using quorvel_testing::IndexRunTest;
using quorvel_testing::kCatConverter;
using quorvel_testing::kDocumentStamp;

// Gives the UTF-8 bytes of a path; every length and offset in the list is counted in these bytes.
QByteArray U(const QString& s) { return s.toUtf8(); }

TEST_F(IndexRunTest, FullRunWritesTheIndexTheLogAndEachProgressLine) {
    // The converter also keeps the status line it finds once its document's progress
    // line is on disk: a line that stands is written within a moment, not skipped.
    quorvel_testing::WriteConverter(program,
                                    "i=0\n"
                                    "while [ $i -lt 600 ] && ! grep -qF -- \"$2\" srep.txt; do\n"
                                    "  sleep 0.05; i=$((i+1))\n"
                                    "done\n"
                                    "cat srep.txt >> progress\n" +
                                        kCatConverter);
    // "Hello  World\n" is 13 bytes and becomes the 12-byte "Hello World ", with the double blank
    // made one and the line break made a space. b's 12 bytes stay 12 in the text, and "x\ty" (3
    // bytes) becomes "x y". c.TXT is listed even though the type is set as .txt.
    const QString a = WriteDocument(QStringLiteral("d1/a.txt"), "Hello  World\n");
    const QString b = WriteDocument(QStringLiteral("d2/b.pdf"), "Caf\xC3\xA9 \xE3\x82\xAB\xE3\x83\x8A");
    const QString c = WriteDocument(QStringLiteral("d3/c.TXT"), "x\ty");
    // A file whose name begins with temp, which the run must delete; it is absent from the names
    // checked at the end.
    program.write(QStringLiteral("filter/template.txt"), "left over");
    WriteSettings({QStringLiteral(".txt"), QStringLiteral(".pdf")},
                  {QStringLiteral("d1/"), QStringLiteral("d2/"), QStringLiteral("d3/")});

    RunAndExpectSuccess();

    // The stores hold each record's text followed by its path, so offsets add up: a at 0, b at 12
    // + la, and c at 12 + la + 12 + lb = 24 + la + lb.
    const qsizetype la = U(a).size(), lb = U(b).size(), lc = U(c).size();
    const QByteArray list = U(a) + kDocumentStamp + "13;;12;;" + QByteArray::number(la) + ";;0\r\n" +
                            U(b) + kDocumentStamp + "12;;12;;" + QByteArray::number(lb) + ";;" +
                            QByteArray::number(12 + la) + "\r\n" + U(c) + kDocumentStamp + "3;;3;;" +
                            QByteArray::number(lc) + ";;" + QByteArray::number(24 + la + lb) + "\r\n";
    EXPECT_EQ(Filter(QStringLiteral("sindexi.dat")), list);
    EXPECT_EQ(Filter(QStringLiteral("sindex.dat")),
              "Hello World " + U(a) + "Caf\xC3\xA9 \xE3\x82\xAB\xE3\x83\x8A" + U(b) + "x y" + U(c));
    // Folded: capitals, and katakana as hiragana (the paths here are ASCII).
    EXPECT_EQ(Filter(QStringLiteral("sindexc.dat")),
              "HELLO WORLD " + U(a.toUpper()) + "CAF\xC3\x89 \xE3\x81\x8B\xE3\x81\xAA" + U(b.toUpper()) +
                  "X Y" + U(c.toUpper()));
    // After the run the status file holds the log line with the file count, then the search
    // folders as absolute paths ending in "/", then the types as set, with CR LF throughout.
    EXPECT_EQ(StatusWithoutStamps(), "\r\n[Update Log]\r\n<stamp>  Search index was created.(3 files)\r\n"
                                     "\r\n[Search folder]\r\n" +
                                         U(docs.file(QStringLiteral("d1/"))) + "\r\n" +
                                         U(docs.file(QStringLiteral("d2/"))) + "\r\n" +
                                         U(docs.file(QStringLiteral("d3/"))) +
                                         "\r\n\r\n[Search file type]\r\n.txt\r\n.pdf\r\n");
    // The converter appended srep.txt as it stood at each call. Those copies add up to exactly
    // three lines, one per document with its own number and path, so during conversion srep.txt
    // holds only the current progress line.
    const QByteArray progress = Filter(QStringLiteral("progress"));
    QByteArray expected;
    const QString paths[] = {a, b, c};
    for (int k = 0; k < 3; ++k)
        expected += QStringLiteral("<stamp>  Create index... (%1/3)   ").arg(k + 1).toUtf8() + U(paths[k]) + "\r\n";
    // The gathered lines are written over srep.txt so that StatusWithoutStamps can read them with
    // the stamps taken out.
    program.write(QStringLiteral("filter/srep.txt"), progress);
    EXPECT_EQ(StatusWithoutStamps(), expected);
    // Working files, converter files and anything named temp* are gone.
    EXPECT_EQ(FilterNames(), QStringList({"calls", "progress", "quorvel", "quorvel.ini", "quorvel.lock",
                                          "sindex.dat", "sindexc.dat", "sindexi.dat", "srep.lock",
                                          "srep.txt", "xdoc2txt"}));
}

TEST_F(IndexRunTest, FilesThatHoldDocumentTextOrPathsAreTheOwnersAlone) {
    // The converter notes the mode of the output file it writes to (its standard output;
    // a redirection of its own would change that for the command it applies to).
    quorvel_testing::WriteConverter(program, "m=$(stat -L -c %a /proc/$$/fd/1); echo $m >> modes\n" + kCatConverter);
    WriteDocument(QStringLiteral("d/a.txt"), "alpha");
    WriteSettings({QStringLiteral(".txt")}, {QStringLiteral("d/")});
    // The modes of these four files are checked after the run; _sindex.dat is set up only as a
    // left-over.
    const char* files[] = {"sindexi.dat", "sindex.dat", "sindexc.dat", "srep.txt"};
    // Files of an earlier run readable by all, and working files left so, are replaced.
    for (const char* name : {"sindexi.dat", "sindex.dat", "sindexc.dat", "srep.txt", "_sindex.dat"}) {
        program.write(QStringLiteral("filter/") + QString::fromUtf8(name), "");
        chmod(program.file(QStringLiteral("filter/") + QString::fromUtf8(name)).toUtf8().constData(), 0666);
    }
    // With umask 000, only the program's own choice can give the files mode 600. "$0" is the
    // program path passed after the script.
    const auto result = testing_support::RunProgram(
        QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("umask 000 && exec \"$0\" -j"),
                                    program.file(QStringLiteral("filter/quorvel"))});
    ASSERT_TRUE(result.finished);
    ASSERT_TRUE(Filter(QStringLiteral("srep.txt")).startsWith("\r\n[Update Log]\r\n"));
    for (const char* name : files) {
        struct stat st {};
        ASSERT_EQ(stat(program.file(QStringLiteral("filter/") + QString::fromUtf8(name)).toUtf8().constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u) << name;
    }
    // A single converter call was made, and its standard output already had mode 600.
    EXPECT_EQ(Filter(QStringLiteral("modes")), "600\n");
}

// page.htm is a listed type, but no conversion applies to it. The result is no converter call, a
// text length of 0 after its 12-byte size, and only the path in the text store.
TEST_F(IndexRunTest, DocumentsOutsideTheConversionTableAreIndexedByPath) {
    const QString page = WriteDocument(QStringLiteral("d/page.htm"), "<p>words</p>");
    WriteSettings({QStringLiteral(".htm")}, {QStringLiteral("d/")});
    RunAndExpectSuccess();
    EXPECT_TRUE(TakeCalls().isEmpty());
    EXPECT_EQ(Filter(QStringLiteral("sindexi.dat")),
              U(page) + kDocumentStamp + "12;;0;;" + QByteArray::number(U(page).size()) + ";;0\r\n");
    EXPECT_EQ(Filter(QStringLiteral("sindex.dat")), U(page));
}

// The converter logs each path to calls, then exits 1 with no output for fails.txt.
TEST_F(IndexRunTest, DocumentTheConverterFailsOnIsIndexedByItsPath) {
    quorvel_testing::WriteConverter(program,
                                    "printf '%s\\n' \"$2\" >> calls\n"
                                    "case \"$2\" in *fails.txt) exit 1;; esac\n"
                                    "cat \"$2\"\n");
    const QString a = WriteDocument(QStringLiteral("d1/a.txt"), "alpha");
    const QString fails = WriteDocument(QStringLiteral("d2/fails.txt"), "never read");
    const QString c = WriteDocument(QStringLiteral("d3/c.txt"), "gamma");
    WriteSettings({QStringLiteral(".txt")},
                  {QStringLiteral("d1/"), QStringLiteral("d2/"), QStringLiteral("d3/")});
    RunAndExpectSuccess();
    EXPECT_EQ(TakeCalls(), QStringList({a, fails, c}));
    const qsizetype la = U(a).size(), lf = U(fails).size();
    // fails.txt (10 bytes) is kept with a text length of 0. c's offset is therefore 5 + la + lf:
    // a's text and path, then only the path of fails.txt.
    EXPECT_EQ(Filter(QStringLiteral("sindexi.dat")),
              U(a) + kDocumentStamp + "5;;5;;" + QByteArray::number(la) + ";;0\r\n" + U(fails) +
                  kDocumentStamp + "10;;0;;" + QByteArray::number(lf) + ";;" +
                  QByteArray::number(5 + la) + "\r\n" + U(c) + kDocumentStamp + "5;;5;;" +
                  QByteArray::number(U(c).size()) + ";;" + QByteArray::number(5 + la + lf) +
                  "\r\n");
    EXPECT_EQ(Filter(QStringLiteral("sindex.dat")), "alpha" + U(a) + U(fails) + "gamma" + U(c));
}

// The second run finds every document unchanged, never calls the converter, and writes the same
// bytes.
TEST_F(IndexRunTest, UnchangedTreeIsReusedWithoutConverting) {
    WriteDocument(QStringLiteral("d1/a.txt"), "alpha");
    WriteDocument(QStringLiteral("d1/sub/b.txt"), "beta");
    WriteDocument(QStringLiteral("d2/c.pdf"), "gamma");
    WriteSettings({QStringLiteral(".txt"), QStringLiteral(".pdf")}, {QStringLiteral("d1/"), QStringLiteral("d2/")});
    RunAndExpectSuccess();
    EXPECT_EQ(TakeCalls().size(), 3);
    const QByteArray first = Index();

    RunAndExpectSuccess();
    EXPECT_TRUE(TakeCalls().isEmpty());
    EXPECT_EQ(Index(), first);
}

TEST_F(IndexRunTest, UpdateConvertsOnlyWhatChangedAndFindsMovedFoldersBackward) {
    WriteDocument(QStringLiteral("d1/a.txt"), "alpha");
    WriteDocument(QStringLiteral("d1/gone.txt"), "gone");
    const QString b = WriteDocument(QStringLiteral("d2/b.txt"), "beta");
    WriteDocument(QStringLiteral("d3/c.txt"), "gamma");
    WriteSettings({QStringLiteral(".txt")}, {QStringLiteral("d1/"), QStringLiteral("d2/"), QStringLiteral("d3/")});
    RunAndExpectSuccess();
    TakeCalls();

    // One changed (same time, other size), one added, one removed, and d3 moved up:
    // after its documents, those of d1 lie before the scan start.
    docs.write(QStringLiteral("d2/b.txt"), "beta, changed");
    SetDocumentTime(QStringLiteral("d2/b.txt"), quorvel_testing::DocumentTime());
    const QString added = WriteDocument(QStringLiteral("d3/new.txt"), "new");
    QFile::remove(docs.file(QStringLiteral("d1/gone.txt")));
    WriteSettings({QStringLiteral(".txt")}, {QStringLiteral("d3/"), QStringLiteral("d1/"), QStringLiteral("d2/")});
    RunAndExpectSuccess();
    QStringList calls = TakeCalls();
    calls.sort();
    // Only the changed and the added documents are converted; a and c are taken from the old
    // stores.
    EXPECT_EQ(calls, QStringList({b, added}));
    const QByteArray updated = Index();

    // The same tree converted afresh gives the same bytes.
    WriteSettings({QStringLiteral(".txt")}, {QStringLiteral("d3/"), QStringLiteral("d1/"), QStringLiteral("d2/")},
                  /*full=*/true);
    // A full run converts all four documents afresh; equal bytes show that the reused records
    // match a fresh conversion.
    RunAndExpectSuccess();
    EXPECT_EQ(TakeCalls().size(), 4);
    EXPECT_EQ(Index(), updated);
}

// Compared as text, the new size "100" is a leading part of the old "1000". The document must
// still count as changed and be converted again.
TEST_F(IndexRunTest, SizeThatIsALeadingPartOfTheOldSizeIsAChange) {
    const QString memo = WriteDocument(QStringLiteral("d/memo.txt"), QByteArray(1000, 'm'));
    WriteSettings({QStringLiteral(".txt")}, {QStringLiteral("d/")});
    RunAndExpectSuccess();
    TakeCalls();
    WriteDocument(QStringLiteral("d/memo.txt"), QByteArray(100, 'm'));
    RunAndExpectSuccess();
    EXPECT_EQ(TakeCalls(), QStringList({memo}));
    EXPECT_EQ(Filter(QStringLiteral("sindexi.dat")),
              U(memo) + kDocumentStamp + "100;;100;;" + QByteArray::number(U(memo).size()) + ";;0\r\n");
}

// Removing either store alone makes the run convert both documents again, and the index comes out
// byte for byte as before.
TEST_F(IndexRunTest, MissingOldStoreMeansEverythingIsConvertedAgain) {
    WriteDocument(QStringLiteral("d/a.txt"), "alpha");
    WriteDocument(QStringLiteral("d/b.txt"), "beta");
    WriteSettings({QStringLiteral(".txt")}, {QStringLiteral("d/")});
    RunAndExpectSuccess();
    TakeCalls();
    const QByteArray first = Index();
    for (const QString& store : {QStringLiteral("sindexc.dat"), QStringLiteral("sindex.dat")}) {
        QFile::remove(program.file(QStringLiteral("filter/") + store));
        RunAndExpectSuccess();
        EXPECT_EQ(TakeCalls().size(), 2) << store.toStdString();
        EXPECT_EQ(Index(), first) << store.toStdString();
    }
}

TEST_F(IndexRunTest, OldLineThatNoBufferHoldsOrAShortStoreIsConvertedAgain) {
    const QString a = WriteDocument(QStringLiteral("d/a.txt"), "alpha");
    const QString b = WriteDocument(QStringLiteral("d/b.txt"), "beta");
    WriteSettings({QStringLiteral(".txt"), QStringLiteral(".pdf")}, {QStringLiteral("d/")});
    RunAndExpectSuccess();
    TakeCalls();
    const QByteArray first = Index();
    const QByteArray list = Filter(QStringLiteral("sindexi.dat"));
    const QByteArray textStore = Filter(QStringLiteral("sindex.dat"));

    // The first line claims a text longer than any record.
    QList<QByteArray> lines = list.split('\n');
    const QString firstPath = QString::fromUtf8(lines[0].left(lines[0].indexOf(";;")));
    // Splitting on a single ';' leaves an empty field for each ";;". Index 8 is therefore the text
    // length, after path, date, time and size. 6,000,000 is above the 5,000,010 bytes a record may
    // take.
    QList<QByteArray> fields = lines[0].split(';');
    fields[8] = "6000000";
    lines[0] = fields.join(';');
    program.write(QStringLiteral("filter/sindexi.dat"), lines.join('\n'));
    RunAndExpectSuccess();
    // Only the document on the altered line is converted, and the rebuilt index equals the first.
    EXPECT_EQ(TakeCalls(), QStringList({firstPath}));
    EXPECT_EQ(Index(), first);

    // The text store ends inside the last record.
    program.write(QStringLiteral("filter/sindex.dat"), textStore.chopped(3));
    RunAndExpectSuccess();
    // Which of a and b is listed last follows the walk order, so it is taken as whichever one is
    // not first.
    const QString lastPath = firstPath == a ? b : a;
    EXPECT_EQ(TakeCalls(), QStringList({lastPath}));
    EXPECT_EQ(Index(), first);
}

TEST_F(IndexRunTest, TextIsShortenedAtACharacterSoThatTheRecordFitsTheReaders) {
    QByteArray text;
    // 2,500,000 two-byte characters make 5,000,000 bytes, which is recorded as the size.
    for (int i = 0; i < 2'500'000; ++i) text += "\xC3\xA9";
    const QString path = WriteDocument(QStringLiteral("d/long.txt"), text);
    WriteSettings({QStringLiteral(".txt")}, {QStringLiteral("d/")});
    RunAndExpectSuccess();

    const qsizetype pathLen = U(path).size();
    // Text and path together may take 5,000,010 bytes. With a 41-byte path the room is 4,999,969,
    // and dropping the odd byte gives 4,999,968, so no two-byte character is split.
    const qsizetype room = 5'000'010 - pathLen;
    const qsizetype textLen = room - room % 2;  // never half of a character
    EXPECT_EQ(Filter(QStringLiteral("sindexi.dat")), U(path) + kDocumentStamp + "5000000;;" +
                                                          QByteArray::number(textLen) + ";;" +
                                                          QByteArray::number(pathLen) + ";;0\r\n");
    // EXPECT_TRUE on == keeps a failure from printing both multi-megabyte operands, as EXPECT_EQ
    // would.
    EXPECT_TRUE(Filter(QStringLiteral("sindex.dat")) == text.left(textLen) + U(path));
}

TEST_F(IndexRunTest, NoSearchFolderGivesAnEmptyIndexAndAMissingFolderAddsNothing) {
    WriteSettings({QStringLiteral(".txt")}, {QStringLiteral("no such folder/")});
    // The run removes temp.bat, while xtemp.txt, whose name only contains temp, stays.
    program.write(QStringLiteral("filter/temp.bat"), "x");
    program.write(QStringLiteral("filter/xtemp.txt"), "kept");
    RunAndExpectSuccess();
    EXPECT_EQ(Index(), QByteArray("\n--\n\n--\n"));
    EXPECT_TRUE(StatusWithoutStamps().startsWith("\r\n[Update Log]\r\n<stamp>  Search index was created.(0 files)\r\n"));
    EXPECT_FALSE(FilterHas(QStringLiteral("temp.bat")));
    EXPECT_TRUE(FilterHas(QStringLiteral("xtemp.txt")));

    // An empty settings file gives empty folder and type sections, but the status file keeps the
    // same shape.
    program.write(QStringLiteral("filter/quorvel.ini"), "");
    RunAndExpectSuccess();
    EXPECT_EQ(StatusWithoutStamps(), "\r\n[Update Log]\r\n<stamp>  Search index was created.(0 files)\r\n"
                                     "\r\n[Search folder]\r\n\r\n[Search file type]\r\n");
}

TEST_F(IndexRunTest, WithoutDashJFirstNothingIsTouched) {
    WriteDocument(QStringLiteral("d/a.txt"), "alpha");
    WriteSettings({QStringLiteral(".txt")}, {QStringLiteral("d/")});
    const QStringList before = FilterNames();
    // None of these has "-j" as the exact first argument. Each run exits 0 and leaves the program
    // folder as it was.
    const QStringList commandLines[] = {{}, {QStringLiteral("-J")}, {QStringLiteral("-j2")},
                                        {QStringLiteral("x"), QStringLiteral("-j")}, {QStringLiteral(" -j")}};
    for (const QStringList& arguments : commandLines) {
        const auto result = Run(arguments);
        EXPECT_TRUE(result.finished);
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(FilterNames(), before) << arguments.join(' ').toStdString();
    }
    // Arguments after a leading "-j" do not stop the run, and the list is written.
    EXPECT_TRUE(Run({QStringLiteral("-j"), QStringLiteral("more")}).finished);
    EXPECT_TRUE(FilterHas(QStringLiteral("sindexi.dat")));
}

}  // namespace
