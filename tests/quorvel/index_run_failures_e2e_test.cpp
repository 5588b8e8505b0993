// Runs of the built index builder that stop early or meet a misbehaving converter:
// every early stop leaves the previous index as it was, a second run while one works
// touches nothing, a converter past its time limit or with a child left behind leaves
// nothing running, and a run killed halfway does not harm the index or the next run.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <csignal>
#include <iostream>
#include <optional>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/types.h>

#include "platform/file_lock.h"
#include "quorvel/convert_document.h"
#include "tests/quorvel/index_run_fixture.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/unprivileged.h"

namespace {

using quorvel_testing::IndexRunTest;
using quorvel_testing::kCatConverter;
using quorvel_testing::ProcessStillRunningAfter;
using quorvel_testing::ReadPid;
using quorvel_testing::WriteConverter;

// Waits for a file that a stand-in converter creates empty (touch): there is nothing
// in it to wait for.
bool WaitForFile(const QString& path) {
    return testing_support::WaitUntil([&] { return QFile::exists(path); });
}

class IndexRunFailureTest : public IndexRunTest {
protected:
    void SetUp() override {
        IndexRunTest::SetUp();
        WriteDocument(QStringLiteral("d/a.txt"), "alpha");
        WriteDocument(QStringLiteral("d/b.txt"), "beta");
        WriteSettings({QStringLiteral(".txt")}, {QStringLiteral("d/")});
        RunAndExpectSuccess();
        TakeCalls();
        previous = Index();
    }

    QByteArray previous;  // the index of the run in SetUp
};

TEST_F(IndexRunFailureTest, MissingConverterStopsTheRunBeforeAnyWorkingFile) {
    QFile::remove(program.file(QStringLiteral("filter/xdoc2txt")));
    ASSERT_TRUE(Run().finished);
    EXPECT_EQ(StatusWithoutStamps(), QByteArray("<stamp>  xdoc2txt does not install.\r\n"));
    EXPECT_EQ(Index(), previous);
    EXPECT_FALSE(FilterHas(QStringLiteral("_sindex.dat")));
}

TEST_F(IndexRunFailureTest, ConverterThatCannotRunCountsAsMissing) {
    // Caught before the run begins (no execute permission), or at the first document
    // the shell cannot start it for (a missing interpreter, as a missing shared library).
    const struct {
        const char* name;
        bool executable;
        QByteArray script;
    } cases[] = {
        {"not executable", false, "#!/bin/sh\n" + kCatConverter},
        {"cannot start", true, "#!/no/such/interpreter\n"},
    };
    WriteSettings({QStringLiteral(".txt")}, {QStringLiteral("d/")}, /*full=*/true);
    for (const auto& c : cases) {
        const QString converter = program.file(QStringLiteral("filter/xdoc2txt"));
        QFile::remove(converter);
        if (c.executable)
            program.writeExecutable(QStringLiteral("filter/xdoc2txt"), c.script);
        else
            program.write(QStringLiteral("filter/xdoc2txt"), c.script);
        ASSERT_TRUE(Run().finished);
        EXPECT_EQ(StatusWithoutStamps(), QByteArray("<stamp>  xdoc2txt does not install.\r\n"))
            << c.name;
        EXPECT_EQ(Index(), previous) << c.name;
        EXPECT_EQ(LeftByTheRun(), QStringList()) << c.name;
    }
}

TEST_F(IndexRunFailureTest, ConverterThatCannotBeStartedStopsTheRunAndKeepsTheIndex) {
    // A user at the limit of its processes (root is not bound by it, hence the
    // unprivileged user): no converter can be started for any document, whose text would
    // be lost in this index and in every update that reused its record.
    WriteSettings({QStringLiteral(".txt")}, {QStringLiteral("d/")}, /*full=*/true);
    testing_support::HandToUnprivilegedUser(program.path());
    testing_support::HandToUnprivilegedUser(docs.path());
    const auto [command, arguments] = testing_support::WithoutPrivileges(
        QStringLiteral("/usr/bin/prlimit"),
        {QStringLiteral("--nproc=1"), program.file(QStringLiteral("filter/quorvel")),
         QStringLiteral("-j")});
    ASSERT_TRUE(testing_support::RunProgram(command, arguments).finished);
    EXPECT_EQ(StatusWithoutStamps(),
              QByteArray("<stamp>  Converter start error. Index update stopped.\r\n"));
    EXPECT_EQ(Index(), previous);
    EXPECT_EQ(LeftByTheRun(), QStringList());
    EXPECT_TRUE(TakeCalls().isEmpty());
}

TEST_F(IndexRunFailureTest, ConverterToolThatCannotBeStartedStopsTheRunUntilItCanBe) {
    // The converter starts, but the tool it runs for Word files cannot: the converter's
    // user is at the limit of its processes (root is not bound by it, hence the
    // unprivileged user). A record without the document's text would be kept by every
    // later update.
    ASSERT_NO_FATAL_FAILURE(InstallBuiltConverter());
    ASSERT_TRUE(QFile::rename(program.file(QStringLiteral("filter/xdoc2txt")),
                              program.file(QStringLiteral("filter/xdoc2txt-built"))));
    WriteConverter(program, "exec /usr/bin/prlimit --nproc=1 ./xdoc2txt-built \"$@\"\n");
    WriteDocument(QStringLiteral("d/c.doc"),
                  testing_support::ReadFileBytes(
                      QStringLiteral(FENDRIK_SOURCE_DIR "/tests/xdoc2txt/fixtures/text.doc")));
    WriteSettings({QStringLiteral(".txt"), QStringLiteral(".doc")}, {QStringLiteral("d/")});
    testing_support::HandToUnprivilegedUser(program.path());
    testing_support::HandToUnprivilegedUser(docs.path());
    const auto [command, arguments] = testing_support::WithoutPrivileges(
        program.file(QStringLiteral("filter/quorvel")), {QStringLiteral("-j")});
    ASSERT_TRUE(testing_support::RunProgram(command, arguments).finished);
    EXPECT_EQ(StatusWithoutStamps(),
              QByteArray("<stamp>  Converter start error. Index update stopped.\r\n"));
    EXPECT_EQ(Index(), previous);
    EXPECT_EQ(LeftByTheRun(), QStringList());

    WriteConverter(program, "exec ./xdoc2txt-built \"$@\"\n");
    RunAndExpectSuccess();
    EXPECT_TRUE(Filter(QStringLiteral("sindex.dat")).contains("Quintessa"));
}

TEST_F(IndexRunFailureTest, ConverterModuleThatCannotBeLoadedStopsTheRunUntilItIsRepaired) {
    // The converter's module for mail cannot be loaded (as when a library it needs was
    // upgraded away): a new mail document must not be listed without its text, or the
    // updates after the repair would keep that record.
    ASSERT_NO_FATAL_FAILURE(InstallBuiltConverter());
    const QString module = QStringLiteral("filter/libxdoc2txt_mail.so");
    const QByteArray loadable = program.read(module);
    program.write(module, "not a shared object");
    WriteDocument(QStringLiteral("d/c.eml"), "Subject: Notice\r\n\r\nZettelkasten\r\n");
    WriteSettings({QStringLiteral(".txt"), QStringLiteral(".eml")}, {QStringLiteral("d/")});
    ASSERT_TRUE(Run().finished);
    EXPECT_EQ(StatusWithoutStamps(), QByteArray("<stamp>  xdoc2txt does not install.\r\n"));
    EXPECT_EQ(Index(), previous);
    EXPECT_EQ(LeftByTheRun(), QStringList());

    program.write(module, loadable);
    RunAndExpectSuccess();
    EXPECT_TRUE(Filter(QStringLiteral("sindex.dat")).contains("Zettelkasten"));
}

TEST_F(IndexRunFailureTest, ADocumentTheConverterCannotReadIsStillListedByItsPath) {
    WriteConverter(program, "case \"$2\" in *b.txt) exit 1;; esac\n" + kCatConverter);
    WriteSettings({QStringLiteral(".txt")}, {QStringLiteral("d/")}, /*full=*/true);
    RunAndExpectSuccess();
    const QByteArray list = Filter(QStringLiteral("sindexi.dat"));
    const QByteArray bPath = docs.file(QStringLiteral("d/b.txt")).toUtf8();
    EXPECT_TRUE(list.contains(bPath + quorvel_testing::kDocumentStamp + "4;;0;;" +
                              QByteArray::number(bPath.size()) + ";;"))
        << list.constData();
}

TEST_F(IndexRunFailureTest, WorkingFileThatCannotBeCreatedStopsTheRun) {
    const struct {
        const char* blocked;
        QByteArray message;
        QStringList leftEmpty;
    } cases[] = {
        {"_sindex.dat", "<stamp>  File open error. (_sindex.dat)\r\n", {}},
        {"_sindexi.dat", "<stamp>  File open error.(_sindexi.dat)\r\n", {"_sindex.dat"}},
        {"_sindexc.dat", "<stamp> File open error. (_sindexc.dat)\r\n", {"_sindex.dat", "_sindexi.dat"}},
    };
    for (const auto& c : cases) {
        const QString blocked = QString::fromUtf8(c.blocked);
        program.makeFolder(QStringLiteral("filter/") + blocked);  // a folder where the file should be
        ASSERT_TRUE(Run().finished);
        EXPECT_EQ(StatusWithoutStamps(), c.message) << c.blocked;
        EXPECT_EQ(Index(), previous) << c.blocked;
        for (const QString& name : c.leftEmpty) EXPECT_EQ(Filter(name), QByteArray()) << c.blocked;
        EXPECT_TRUE(TakeCalls().isEmpty());
        QDir(program.file(QStringLiteral("filter/") + blocked)).removeRecursively();
    }
}

TEST_F(IndexRunFailureTest, WorkingFilesThatCannotBeHeldOpenStopTheRun) {
    // With few file descriptors the working files can still be created one at a time,
    // but not held open together for the document loop. Which limit that is depends
    // on what the program holds open besides, so the limits are tried in turn.
    bool stopped = false;
    for (int limit = 4; limit <= 32 && !stopped; ++limit) {
        const auto result = testing_support::RunProgram(
            QStringLiteral("/bin/sh"),
            {QStringLiteral("-c"), QStringLiteral("ulimit -n %1 && exec \"$0\" -j").arg(limit),
             program.file(QStringLiteral("filter/quorvel"))});
        ASSERT_TRUE(result.finished);
        stopped = StatusWithoutStamps() == "<stamp> Working index file open error.\r\n";
    }
    ASSERT_TRUE(stopped);
    EXPECT_EQ(Index(), previous);
    EXPECT_TRUE(TakeCalls().isEmpty());
    // Left as they were created, for the next run to empty again.
    for (const char* name : {"_sindex.dat", "_sindexi.dat", "_sindexc.dat"})
        EXPECT_EQ(Filter(QString::fromUtf8(name)), QByteArray()) << name;
}

TEST_F(IndexRunFailureTest, StatusFileThatCannotBeWrittenDoesNotStopTheRun) {
    // A folder in the place of srep.txt: every message is lost, the index is still made.
    QFile::remove(program.file(QStringLiteral("filter/srep.txt")));
    program.write(QStringLiteral("filter/srep.txt/in the way"), "");
    for (const char* name : {"sindexi.dat", "sindex.dat", "sindexc.dat"})
        QFile::remove(program.file(QStringLiteral("filter/") + QString::fromUtf8(name)));
    WriteSettings({QStringLiteral(".txt")}, {QStringLiteral("d/")}, /*full=*/true);
    const auto result = Run();
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(TakeCalls().size(), 2);
    EXPECT_EQ(Index(), previous);
    EXPECT_EQ(LeftByTheRun(), QStringList());
}

TEST_F(IndexRunFailureTest, AFifoInThePlaceOfAFileTheRunReadsDoesNotHoldItUp) {
    // Nothing ever writes to the FIFO: a run that opened it for reading would wait forever.
    const struct {
        const char* name;
        QByteArray status;
    } cases[] = {
        {"sindexi.dat", "\r\n[Update Log]\r\n"},
        {"sindex.dat", "\r\n[Update Log]\r\n"},
        {"sindexc.dat", "\r\n[Update Log]\r\n"},
        {"srep.txt", "\r\n[Update Log]\r\n"},
        {"quorvel.ini", "<stamp>  File open error. (quorvel.ini)\r\n"},
        {"_sindexi.dat", "<stamp>  File open error.(_sindexi.dat)\r\n"},
    };
    const QByteArray settings = Filter(QStringLiteral("quorvel.ini"));
    for (const auto& c : cases) {
        const QString file = program.file(QStringLiteral("filter/") + QString::fromUtf8(c.name));
        const QByteArray kept = Filter(QString::fromUtf8(c.name));
        QFile::remove(file);
        ASSERT_EQ(mkfifo(QFile::encodeName(file).constData(), 0600), 0) << c.name;
        const auto result = testing_support::RunProgram(program.file(QStringLiteral("filter/quorvel")),
                                                        {QStringLiteral("-j")}, 20'000);
        ASSERT_TRUE(result.finished) << c.name;
        EXPECT_TRUE(StatusWithoutStamps().startsWith(c.status)) << c.name << ": " << StatusWithoutStamps().constData();
        // Put back what the run did not replace.
        if (!QFileInfo(file).isFile()) {
            QFile::remove(file);
            if (kept != "<missing>") program.write(QStringLiteral("filter/") + QString::fromUtf8(c.name), kept);
        }
        EXPECT_EQ(Filter(QStringLiteral("quorvel.ini")), settings);
        EXPECT_EQ(Index(), previous) << c.name;
    }
}

TEST_F(IndexRunFailureTest, ADeviceInThePlaceOfAWorkingFileIsRefused) {
    QFile::link(QStringLiteral("/dev/full"), program.file(QStringLiteral("filter/_sindex.dat")));
    WriteSettings({QStringLiteral(".txt")}, {QStringLiteral("d/")}, /*full=*/true);
    ASSERT_TRUE(Run().finished);
    EXPECT_EQ(StatusWithoutStamps(), QByteArray("<stamp>  File open error. (_sindex.dat)\r\n"));
    EXPECT_EQ(Index(), previous);
}

// A small file system mounted over filter/ for the life of the object, holding what
// filter/ held. Mounted() is false where this process may not mount.
class SmallFilterDisk {
public:
    explicit SmallFilterDisk(const testing_support::TempProgramFolder& program)
        : folder_(program.filter()) {
        QDir filter(folder_);
        struct Kept {
            QString name;
            QByteArray bytes;
            QFile::Permissions permissions;
        };
        QList<Kept> kept;
        for (const QString& name : filter.entryList(QDir::Files))
            kept.append({name, testing_support::ReadFileBytes(folder_ + name),
                         QFile::permissions(folder_ + name)});
        mounted_ = Mount({QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                          QStringLiteral("size=64m"), QStringLiteral("tmpfs"), folder_});
        if (!mounted_) return;
        for (const Kept& k : kept) {
            testing_support::WriteFileBytes(folder_ + k.name, k.bytes);
            QFile::setPermissions(folder_ + k.name, k.permissions);
        }
    }
    ~SmallFilterDisk() {
        if (mounted_) testing_support::RunProgram(QStringLiteral("umount"), {QStringLiteral("-l"), folder_});
    }
    bool Mounted() const { return mounted_; }

    // Shrinks the file system to what it holds now and free bytes more.
    bool LeaveFree(qint64 free) const {
        struct statvfs fs {};
        if (statvfs(QFile::encodeName(folder_).constData(), &fs) != 0) return false;
        const qint64 used = qint64(fs.f_blocks - fs.f_bfree) * qint64(fs.f_frsize);
        return Mount({QStringLiteral("-o"),
                      QStringLiteral("remount,size=%1k").arg((used + free) / 1024), folder_});
    }

private:
    static bool Mount(const QStringList& arguments) {
        const auto result = testing_support::RunProgram(QStringLiteral("mount"), arguments);
        return result.finished && result.exitCode == 0;
    }

    QString folder_;
    bool mounted_ = false;
};

TEST_F(IndexRunFailureTest, DiskThatFillsUpMidRunKeepsThePreviousIndexAndSaysSo) {
    // A document far larger than the room left: its text and folded text cannot both be
    // stored. The disk is full either as a small file system or as a limit on the size
    // of any file the run writes (the limit of a shell's "ulimit -f", in 512-byte blocks).
    WriteDocument(QStringLiteral("d/big.txt"), QByteArray(200'000, 'x'));
    WriteSettings({QStringLiteral(".txt")}, {QStringLiteral("d/")}, /*full=*/true);
    const QString quorvel = program.file(QStringLiteral("filter/quorvel"));
    for (const bool smallDisk : {false, true}) {
        SCOPED_TRACE(smallDisk ? "small file system" : "file size limit");
        std::optional<SmallFilterDisk> disk;
        if (smallDisk) {
            disk.emplace(program);
            if (!disk->Mounted()) {
                std::cout << "[   INFO   ] no mount here: the small file system is not tried\n";
                continue;
            }
            ASSERT_TRUE(disk->LeaveFree(32 * 1024));
            ASSERT_TRUE(Run().finished);
        } else {
            const auto result = testing_support::RunProgram(
                QStringLiteral("/bin/sh"),
                {QStringLiteral("-c"), QStringLiteral("ulimit -f 64 && exec \"$0\" -j"), quorvel});
            ASSERT_TRUE(result.finished);
        }
        EXPECT_EQ(StatusWithoutStamps(),
                  QByteArray("<stamp>  Index file write error. The previous index was kept.\r\n"));
        EXPECT_EQ(Index(), previous);
        EXPECT_EQ(LeftByTheRun(), QStringList());
    }
}

TEST_F(IndexRunFailureTest, DiskWithNoRoomLeftStillGetsTheRunsLastMessage) {
    // No room for any new block: the run's last message cannot go to a new file, yet it
    // must not leave the previous run's log (a run started by hand) or the run's first
    // line (the search program deleted the status file, which gave the first line room).
    WriteSettings({QStringLiteral(".txt")}, {QStringLiteral("d/")}, /*full=*/true);
    for (const bool statusDeletedFirst : {false, true}) {
        SCOPED_TRACE(statusDeletedFirst ? "status file deleted first" : "previous log kept");
        RunAndExpectSuccess();
        SmallFilterDisk disk(program);
        if (!disk.Mounted()) {
            std::cout << "[   INFO   ] no mount here: the full disk is not tried\n";
            return;
        }
        ASSERT_TRUE(disk.LeaveFree(0));
        if (statusDeletedFirst) QFile::remove(program.file(QStringLiteral("filter/srep.txt")));
        ASSERT_TRUE(Run().finished);
        EXPECT_EQ(StatusWithoutStamps(),
                  QByteArray("<stamp>  Index file write error. The previous index was kept.\r\n"));
        EXPECT_EQ(Index(), previous);
        EXPECT_EQ(LeftByTheRun(), QStringList());
    }
}

TEST_F(IndexRunFailureTest, ConverterOutputCutByTheDiskStopsTheRunAsAWriteFailure) {
    // 600,000 full-width letters are 1.8 MB of converted text but 600,000 bytes once
    // normalised: under a 1 MiB limit on every file the stores would still fit, while the
    // converter's output is cut long before the last word.
    ASSERT_NO_FATAL_FAILURE(InstallBuiltConverter());
    QByteArray wide;
    for (int i = 0; i < 600'000; ++i) wide += "\xEF\xBC\xA1";  // U+FF21, a full-width "A"
    WriteDocument(QStringLiteral("d/wide.txt"), wide + " Zettelkasten\n");
    WriteSettings({QStringLiteral(".txt")}, {QStringLiteral("d/")}, /*full=*/true);
    {
        const testing_support::FileSizeLimit limit(1 << 20);
        ASSERT_TRUE(Run().finished);
    }
    EXPECT_EQ(StatusWithoutStamps(),
              QByteArray("<stamp>  Index file write error. The previous index was kept.\r\n"));
    EXPECT_EQ(Index(), previous);
    EXPECT_EQ(LeftByTheRun(), QStringList());

    // With room, the same document is read whole, up to its last word.
    RunAndExpectSuccess();
    EXPECT_TRUE(Filter(QStringLiteral("sindex.dat")).contains(" Zettelkasten"));
}

TEST_F(IndexRunFailureTest, ConverterScriptThatCannotBeWrittenStopsTheRunAsAWriteFailure) {
    // Under a limit of one byte less than the converter's script, every other file of the
    // run still fits (the paths in the script make it the largest): only the script cannot
    // be written, and the document would be listed without its text in an index that the
    // run calls made.
    const QString document = WriteDocument(QStringLiteral("e/a.txt"), "alpha");
    WriteSettings({QStringLiteral(".txt")}, {QStringLiteral("e/")}, /*full=*/true);
    const QString output = program.filter() + QLatin1String(kConverterFilePrefix) +
                           ConverterBaseName(quorvel_testing::DocumentTime(), 0) +
                           QStringLiteral(".dat");
    const qsizetype scriptBytes = ConverterScript(program.filter(), document, output).size();
    {
        const testing_support::FileSizeLimit limit(static_cast<rlim_t>(scriptBytes - 1));
        ASSERT_TRUE(Run().finished);
    }
    EXPECT_EQ(StatusWithoutStamps(),
              QByteArray("<stamp>  Index file write error. The previous index was kept.\r\n"));
    EXPECT_EQ(Index(), previous);
    EXPECT_EQ(LeftByTheRun(), QStringList());
    EXPECT_TRUE(TakeCalls().isEmpty());
}

TEST_F(IndexRunFailureTest, RunOutOfMemorySaysItStoppedAndCleansUp) {
    // Below some limit of address space the program cannot even be loaded, above another
    // the run has all it needs; between them its memory runs out inside the run. Where
    // exactly depends on the build, so the limits are tried in turn, up to the first at
    // which the run succeeds; the stop just below it is the one looked at.
    const QByteArray stopped = "<stamp>  Memory allocation error. Index update stopped.\r\n";
    const QByteArray unforeseen = "<stamp>  Unexpected error. Index update stopped.\r\n";
    const QStringList leftovers = {QStringLiteral("_sindex.dat"), QStringLiteral("_sindexi.dat"),
                                   QStringLiteral("_sindexc.dat"), QStringLiteral("temp1.bat")};
    bool sawStop = false;
    QStringList leftAtLastStop;
    QByteArray indexAtLastStop;
    for (int kib = 20'000; kib <= 400'000; kib += 250) {
        // What an earlier run that stopped early left behind.
        for (const QString& name : leftovers) program.write(QStringLiteral("filter/") + name, "left");
        QFile::remove(program.file(QStringLiteral("filter/srep.txt")));
        const auto result = testing_support::RunProgram(
            QStringLiteral("/bin/sh"),
            {QStringLiteral("-c"), QStringLiteral("ulimit -v %1 && exec \"$0\" -j").arg(kib),
             program.file(QStringLiteral("filter/quorvel"))});
        ASSERT_TRUE(result.finished);
        if (Filter(QStringLiteral("srep.txt")).startsWith("\r\n[Update Log]\r\n")) break;
        // Short of memory is a foreseen stop, whatever part of the run meets it.
        EXPECT_NE(StatusWithoutStamps(), unforeseen) << kib << " KiB";
        if (StatusWithoutStamps() != stopped) continue;
        sawStop = true;
        leftAtLastStop = LeftByTheRun();
        indexAtLastStop = Index();
    }
    ASSERT_TRUE(sawStop);
    EXPECT_EQ(leftAtLastStop, QStringList());
    EXPECT_EQ(indexAtLastStop, previous);
}

TEST_F(IndexRunFailureTest, SecondRunWhileOneWorksReportsItAndTouchesNothing) {
    // The first run's converter waits until the test lets it go on.
    WriteConverter(program,
                   "touch started\n"
                   "i=0; while [ ! -e go ] && [ $i -lt 1200 ]; do sleep 0.05; i=$((i+1)); done\n" +
                       kCatConverter);
    WriteSettings({QStringLiteral(".txt")}, {QStringLiteral("d/")}, /*full=*/true);
    QProcess first;
    first.setStandardInputFile(QProcess::nullDevice());
    first.start(program.file(QStringLiteral("filter/quorvel")), {QStringLiteral("-j")});
    ASSERT_TRUE(WaitForFile(program.file(QStringLiteral("filter/started"))));

    const QStringList namesBefore = FilterNames();
    const QByteArray workingBefore = Filter(QStringLiteral("_sindexi.dat"));
    const auto second = Run();
    EXPECT_TRUE(second.finished);
    EXPECT_EQ(StatusWithoutStamps(), QByteArray("<stamp>  Index update is already running.\r\n"));
    EXPECT_EQ(FilterNames(), namesBefore);
    EXPECT_EQ(Filter(QStringLiteral("_sindexi.dat")), workingBefore);
    EXPECT_EQ(Index(), previous);

    program.write(QStringLiteral("filter/go"), "");
    ASSERT_TRUE(first.waitForFinished(30'000));
    EXPECT_TRUE(Filter(QStringLiteral("srep.txt")).startsWith("\r\n[Update Log]\r\n"));
    EXPECT_EQ(TakeCalls().size(), 2);
    EXPECT_EQ(Index(), previous);
}

TEST_F(IndexRunFailureTest, RunEndedBySignalStopsAsAnEarlyStopDoesAndSaysSo) {
    // The converter of the first document waits, with a child of its own, until it is ended.
    WriteConverter(program,
                   "echo $$ > converter.pid\n"
                   "sleep 60 & echo $! > sleeper.pid\n"
                   "touch started\n"
                   "wait\n");
    WriteSettings({QStringLiteral(".txt")}, {QStringLiteral("d/")}, /*full=*/true);
    const struct {
        const char* name;
        int number;
    } stopSignals[] = {{"SIGTERM", SIGTERM}, {"SIGINT", SIGINT}, {"SIGHUP", SIGHUP}};
    for (const auto& sig : stopSignals) {
        SCOPED_TRACE(sig.name);
        QProcess run;
        run.setStandardInputFile(QProcess::nullDevice());
        run.start(program.file(QStringLiteral("filter/quorvel")), {QStringLiteral("-j")});
        ASSERT_TRUE(WaitForFile(program.file(QStringLiteral("filter/started"))));
        ASSERT_EQ(::kill(static_cast<pid_t>(run.processId()), sig.number), 0);
        ASSERT_TRUE(run.waitForFinished(30'000));
        // After its clean-up the run ends as the signal ends a program, so that whoever
        // started it sees it was stopped.
        EXPECT_EQ(run.exitStatus(), QProcess::CrashExit);
        EXPECT_EQ(run.exitCode(), sig.number);  // the signal that ended it
        EXPECT_EQ(StatusWithoutStamps(),
                  QByteArray("<stamp>  Interrupted. Index update stopped.\r\n"));
        EXPECT_EQ(Index(), previous);
        EXPECT_EQ(LeftByTheRun(), QStringList());
        for (const char* pidFile : {"filter/converter.pid", "filter/sleeper.pid"}) {
            const qint64 pid = ReadPid(program.file(QString::fromLatin1(pidFile)));
            EXPECT_GT(pid, 0) << pidFile;
            EXPECT_FALSE(ProcessStillRunningAfter(pid)) << pidFile;
        }
        for (const char* name : {"started", "converter.pid", "sleeper.pid"})
            QFile::remove(program.file(QStringLiteral("filter/") + QString::fromLatin1(name)));
    }
}

// A run stuck in its clean-up after a stop signal (here: waiting for the lock of the
// last message, which another holds) ends at once on a second signal, with its status.
TEST_F(IndexRunFailureTest, ASecondSignalEndsARunStuckInItsCleanUp) {
    WriteConverter(program, "echo $$ > converter.pid\ntouch started\nsleep 60\n");
    WriteSettings({QStringLiteral(".txt")}, {QStringLiteral("d/")}, /*full=*/true);
    platform::ExclusiveFileLock lastMessage;
    ASSERT_EQ(lastMessage.tryLock(program.file(QStringLiteral("filter/srep.lock"))),
              platform::ExclusiveFileLock::Result::Locked);
    QProcess run;
    run.setStandardInputFile(QProcess::nullDevice());
    run.start(program.file(QStringLiteral("filter/quorvel")), {QStringLiteral("-j")});
    ASSERT_TRUE(WaitForFile(program.file(QStringLiteral("filter/started"))));
    const auto pid = static_cast<pid_t>(run.processId());
    ASSERT_EQ(::kill(pid, SIGTERM), 0);
    // In its clean-up once it has ended its converter; it then waits for the lock.
    const qint64 converter = ReadPid(program.file(QStringLiteral("filter/converter.pid")));
    ASSERT_GT(converter, 0);
    ASSERT_FALSE(ProcessStillRunningAfter(converter));
    ASSERT_EQ(::kill(pid, SIGTERM), 0);
    const bool ended = run.waitForFinished(testing_support::kGenerousWaitMs);
    if (!ended) run.kill();
    ASSERT_TRUE(ended);
    EXPECT_EQ(run.exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(run.exitCode(), SIGTERM);
}

// Tells when a file that is already open here is closed by another process: a run that
// tried the run lock and found it held has opened and closed the lock file.
class CloseWatch {
public:
    explicit CloseWatch(const QString& path)
        : fd_(inotify_init1(IN_CLOEXEC | IN_NONBLOCK)),
          watch_(inotify_add_watch(fd_, QFile::encodeName(path).constData(), IN_CLOSE)) {}
    ~CloseWatch() { ::close(fd_); }
    CloseWatch(const CloseWatch&) = delete;
    CloseWatch& operator=(const CloseWatch&) = delete;

    bool Watching() const { return fd_ >= 0 && watch_ >= 0; }
    bool WaitForClose() const {
        pollfd p{fd_, POLLIN, 0};
        return ::poll(&p, 1, testing_support::kGenerousWaitMs) == 1;
    }

private:
    int fd_;
    int watch_;
};

TEST_F(IndexRunFailureTest, RunWaitsBrieflyForARunLockHeldForAMoment) {
    // The search program holds the lock while it repairs an interrupted replacement.
    WriteSettings({QStringLiteral(".txt")}, {QStringLiteral("d/")}, /*full=*/true);
    platform::ExclusiveFileLock repair;
    ASSERT_EQ(repair.tryLock(program.file(QStringLiteral("filter/quorvel.lock"))),
              platform::ExclusiveFileLock::Result::Locked);
    const CloseWatch watch(program.file(QStringLiteral("filter/quorvel.lock")));
    ASSERT_TRUE(watch.Watching());
    QProcess run;
    run.setStandardInputFile(QProcess::nullDevice());
    run.start(program.file(QStringLiteral("filter/quorvel")), {QStringLiteral("-j")});
    ASSERT_TRUE(watch.WaitForClose());  // the run found the lock held
    repair.unlock();
    ASSERT_TRUE(run.waitForFinished(30'000));
    EXPECT_TRUE(Filter(QStringLiteral("srep.txt")).startsWith("\r\n[Update Log]\r\n"))
        << Filter(QStringLiteral("srep.txt")).constData();
    EXPECT_EQ(TakeCalls().size(), 2);
    EXPECT_EQ(Index(), previous);
}

TEST_F(IndexRunFailureTest, RunLockHeldLongerThanTheWaitStillRefusesTheRun) {
    WriteSettings({QStringLiteral(".txt")}, {QStringLiteral("d/")}, /*full=*/true);
    // Held as by a run at work, which has written a progress line.
    platform::ExclusiveFileLock holder;
    ASSERT_EQ(holder.tryLock(program.file(QStringLiteral("filter/quorvel.lock"))),
              platform::ExclusiveFileLock::Result::Locked);
    program.write(QStringLiteral("filter/srep.txt"),
                  "2013-01-05 09:07:03  Create index... (1/2)   a\r\n");
    const QStringList namesBefore = FilterNames();
    const auto refused = Run();
    ASSERT_TRUE(refused.finished);
    EXPECT_EQ(StatusWithoutStamps(), QByteArray("<stamp>  Index update is already running.\r\n"));
    EXPECT_EQ(FilterNames(), namesBefore);
    EXPECT_TRUE(TakeCalls().isEmpty());
    EXPECT_EQ(Index(), previous);
}

TEST_F(IndexRunFailureTest, ConverterPastTheLimitIsKilledAndItsOutputSoFarKept) {
    // The test copy of the program with a short limit: 20 waits of 100 ms, which leaves
    // the converter time to print on a busy machine.
    InstallQuorvel(QStringLiteral(QUORVEL_QUICK_WAIT_PATH));
    WriteConverter(program,
                   "printf 'partial'\n"
                   "sleep 60 & echo $! >> sleepers\n"
                   "wait\n");
    WriteSettings({QStringLiteral(".txt")}, {QStringLiteral("d/")}, /*full=*/true);
    qputenv("QUORVEL_TEST_CONVERTER_WAIT", "20,100");
    const auto result = Run();
    qunsetenv("QUORVEL_TEST_CONVERTER_WAIT");
    ASSERT_TRUE(result.finished);
    EXPECT_TRUE(Filter(QStringLiteral("srep.txt")).startsWith("\r\n[Update Log]\r\n"));
    EXPECT_TRUE(Filter(QStringLiteral("sindex.dat")).startsWith("partial"));
    const QList<QByteArray> sleepers = Filter(QStringLiteral("sleepers")).trimmed().split('\n');
    EXPECT_EQ(sleepers.size(), 2);
    for (const QByteArray& pid : sleepers) EXPECT_FALSE(ProcessStillRunningAfter(pid.toLongLong()));
    EXPECT_EQ(LeftByTheRun(), QStringList());
}

TEST_F(IndexRunFailureTest, ChildLeftRunningByTheConverterIsEnded) {
    WriteConverter(program, "sleep 60 >/dev/null 2>&1 & echo $! >> sleepers\n" + kCatConverter);
    WriteSettings({QStringLiteral(".txt")}, {QStringLiteral("d/")}, /*full=*/true);
    RunAndExpectSuccess();
    EXPECT_EQ(Index(), previous);
    const QList<QByteArray> sleepers = Filter(QStringLiteral("sleepers")).trimmed().split('\n');
    EXPECT_EQ(sleepers.size(), 2);
    for (const QByteArray& pid : sleepers) EXPECT_FALSE(ProcessStillRunningAfter(pid.toLongLong()));
}

TEST_F(IndexRunFailureTest, RunKilledHalfwayLeavesTheIndexAndTheNextRunSucceeds) {
    WriteConverter(program,
                   "if [ -e hang ]; then echo $$ > hung.pid; touch hanging; sleep 60; fi\n" +
                       kCatConverter);
    WriteSettings({QStringLiteral(".txt")}, {QStringLiteral("d/")}, /*full=*/true);
    program.write(QStringLiteral("filter/hang"), "");
    QProcess run;
    run.setStandardInputFile(QProcess::nullDevice());
    run.start(program.file(QStringLiteral("filter/quorvel")), {QStringLiteral("-j")});
    ASSERT_TRUE(WaitForFile(program.file(QStringLiteral("filter/hanging"))));
    run.kill();  // SIGKILL
    ASSERT_TRUE(run.waitForFinished(10'000));
    // The converter outlives a killed index builder; the test ends it.
    const auto hung = testing_support::ReadProcessStat(
        ReadPid(program.file(QStringLiteral("filter/hung.pid"))));
    const pid_t group = hung ? static_cast<pid_t>(hung->group) : -1;
    if (group > 1) ::kill(-group, SIGKILL);

    EXPECT_EQ(Index(), previous);
    QFile::remove(program.file(QStringLiteral("filter/hang")));
    RunAndExpectSuccess();
    EXPECT_EQ(Index(), previous);
    EXPECT_EQ(LeftByTheRun(), QStringList());
}

// Writes cut short by a kill leave their temporary files beside their targets (a status
// line, a copy of a store, the replacement's marker, a converter script). The next run
// removes them, but not those of quorvel.ini, which the search program may be writing,
// nor a file that merely looks like one.
TEST_F(IndexRunFailureTest, TheNextRunRemovesTheLeftoversOfKilledWrites) {
    const QStringList leftovers = {"srep.txt.fendrik-tmp-01o8y0p",
                                   "sindex.dat.previous.fendrik-tmp-0a1b2c3",
                                   "sindexi.dat.replacing.fendrik-tmp-zzzzzzz",
                                   "temp20130105090703123.bat.fendrik-tmp-0000001"};
    const QStringList kept = {"quorvel.ini.fendrik-tmp-abcdefg", "srep.txt.1o8y0pr",
                              "notes.txt.fendrik-tmp-01o8y0", "notes.fendrik-tmp-01o8y0p.txt"};
    QStringList expected = FilterNames() + kept;
    expected.sort();
    for (const QString& name : leftovers + kept)
        program.write(QStringLiteral("filter/") + name, "left");
    RunAndExpectSuccess();
    EXPECT_EQ(Index(), previous);
    TakeCalls();
    EXPECT_EQ(FilterNames(), expected);
}

}  // namespace
