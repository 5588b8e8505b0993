// ConvertDocument with stand-in converters: what reaches the converter, what comes
// back, the time limit, and that nothing is left running or lying around afterwards.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTimer>
#include <functional>
#include <vector>

#include "common/converter_exit_code.h"
#include "quorvel/convert_document.h"
#include "tests/quorvel/stand_in_converter.h"
#include "tests/support/test_files.h"
#include "tests/support/unprivileged.h"

namespace {

using quorvel_testing::ProcessStillRunningAfter;
using quorvel_testing::ReadPid;
using quorvel_testing::WriteConverter;
using testing_support::TempProgramFolder;

constexpr int kBufferSize = 5'000'010;

class ConvertDocumentTest : public ::testing::Test {
protected:
    TempProgramFolder program;
    std::vector<char> buffer = std::vector<char>(kBufferSize, '#');

    int convert(const QString& path, const ConverterWait& wait = {}) {
        return ConvertDocument(program.filter(), path, buffer.data(), wait);
    }
    QByteArray text(int n) const { return QByteArray(buffer.data(), n); }
    QStringList tempFiles() const {
        return QDir(program.filter()).entryList({QStringLiteral("temp*")}, QDir::Files);
    }
};

TEST_F(ConvertDocumentTest, ReturnsTheNormalisedOutputAndDeletesBothFiles) {
    WriteConverter(program, "printf '  Hello\\t\\tWorld \\r\\n'\n");
    const int n = convert(QStringLiteral("/docs/a.txt"));
    EXPECT_EQ(text(n), QByteArray("Hello World "));
    EXPECT_TRUE(tempFiles().isEmpty());
}

TEST_F(ConvertDocumentTest, PathReachesTheConverterUnchangedAndRunsNothing) {
    // The converter runs in filter/; it records its arguments there.
    WriteConverter(
        program,
        "printf '%s' \"$#\" > argc; printf '%s' \"$1\" > arg1; printf '%s' \"$2\" > arg2\n");
    const QString paths[] = {
        QStringLiteral("/docs/a b/c'd.txt"),
        QStringLiteral("/docs/'; touch PWNED; '"),
        QStringLiteral("/docs/$(touch PWNED)"),
        QStringLiteral("/docs/`touch PWNED`"),
        QStringLiteral("/docs/\"quoted\" \\ back.txt"),
        QStringLiteral("/docs/line\nbreak.txt"),
        QStringLiteral("-rf"),
        QStringLiteral("-8"),
        QStringLiteral("/docs/$HOME *.txt"),
        QString::fromUtf8("/docs/\xC3\x9C\x62\x65r \xE6\x96\x87\xE6\x9B\xB8.txt"),
    };
    for (const QString& path : paths) {
        EXPECT_EQ(convert(path), 0);
        EXPECT_EQ(program.read(QStringLiteral("filter/argc")), QByteArray("2"));
        EXPECT_EQ(program.read(QStringLiteral("filter/arg1")), QByteArray("-8"));
        EXPECT_EQ(program.read(QStringLiteral("filter/arg2")), path.toUtf8()) << path.toStdString();
    }
    EXPECT_FALSE(program.exists(QStringLiteral("filter/PWNED")));
    EXPECT_FALSE(QFile::exists(QDir::currentPath() + QStringLiteral("/PWNED")));
    EXPECT_TRUE(tempFiles().isEmpty());
}

TEST_F(ConvertDocumentTest, ConverterThatWritesNothingGivesZero) {
    WriteConverter(program, "exit 3\n");
    EXPECT_EQ(convert(QStringLiteral("/docs/a.pdf")), 0);
    EXPECT_TRUE(tempFiles().isEmpty());
}

TEST_F(ConvertDocumentTest, ConverterThatIsNotWholeIsToldApartAndLeavesNoFiles) {
    const struct {
        const char* name;
        std::function<void()> install;
    } cases[] = {
        {"missing", [] {}},
        {"not executable",
         [this] { program.write(QStringLiteral("filter/xdoc2txt"), "#!/bin/sh\necho text\n"); }},
        {"missing interpreter",
         [this] {
             program.writeExecutable(QStringLiteral("filter/xdoc2txt"),
                                     "#!/no/such/interpreter\necho text\n");
         }},
        {"a module of its own does not load",
         [this] {
             WriteConverter(
                 program,
                 "echo text; exit " + QByteArray::number(kConverterModuleNotLoadedExitCode) + "\n");
         }},
    };
    for (const auto& c : cases) {
        QFile::remove(program.file(QStringLiteral("filter/xdoc2txt")));
        c.install();
        EXPECT_EQ(convert(QStringLiteral("/docs/a.pdf")), kConverterNotInstalled) << c.name;
        EXPECT_TRUE(tempFiles().isEmpty()) << c.name;
    }
    // A document the converter cannot read is no such case: it ends with a code of its own.
    WriteConverter(program, "echo cannot read >&2; exit 1\n");
    EXPECT_EQ(convert(QStringLiteral("/docs/a.pdf")), 0);
}

TEST_F(ConvertDocumentTest, ConversionThatCannotBeStartedIsToldApartAndLeavesNoFiles) {
    // A user at the limit of its processes (root is not bound by it, hence the unprivileged
    // user). With one process, the index builder cannot start the shell; with two, the
    // shell cannot start the converter (or, while another process of the user runs, the
    // shell cannot be started either).
    WriteConverter(program, "printf 'text'\n");
    testing_support::HandToUnprivilegedUser(program.path());
    for (const rlim_t processes : {1, 2}) {
        EXPECT_TRUE(testing_support::RunWithoutPrivileges([this, processes] {
            const rlimit limit{processes, processes};
            return setrlimit(RLIMIT_NPROC, &limit) == 0 &&
                   convert(QStringLiteral("/docs/a.pdf")) == kConverterStartFailed &&
                   tempFiles().isEmpty();
        })) << processes;
    }
}

TEST_F(ConvertDocumentTest, ConverterWhoseToolCouldNotBeStartedIsToldApart) {
    // The converter ran, but a tool of its own could not be started for want of a process:
    // what it wrote is not the document's text.
    WriteConverter(program, "printf 'partial'; exit " +
                                QByteArray::number(kConverterToolNotStartedExitCode) + "\n");
    EXPECT_EQ(convert(QStringLiteral("/docs/a.doc")), kConverterStartFailed);
    EXPECT_TRUE(tempFiles().isEmpty());
}

TEST_F(ConvertDocumentTest, ConverterThatCouldNotWriteItsOutputIsToldApart) {
    const struct {
        const char* name;
        QByteArray body;
        int expected;
    } cases[] = {
        {"says so", "printf 'cut'; exit 74\n", kConverterWriteFailed},
        {"ended at the file-size limit", "printf 'cut'; kill -XFSZ $$\n", kConverterWriteFailed},
        {"cannot read the document", "echo cannot read >&2; exit 1\n", 0},
        {"read it", "printf 'whole'\n", 5},
    };
    for (const auto& c : cases) {
        WriteConverter(program, c.body);
        EXPECT_EQ(convert(QStringLiteral("/docs/a.pdf")), c.expected) << c.name;
        EXPECT_TRUE(tempFiles().isEmpty()) << c.name;
    }
}

TEST_F(ConvertDocumentTest, ScriptEndsWithTheConvertersCodeOrAFailedWriteOfItsOwn) {
    // The shell opens the output file: when it cannot, the converter never runs, and the
    // script must not end with a code the converter uses for something else.
    const struct {
        const char* name;
        QByteArray body;
        QString output;
        int expected;
    } cases[] = {
        {"converted", "exit 0\n", QStringLiteral("out.dat"), 0},
        {"cannot read", "exit 1\n", QStringLiteral("out.dat"), 1},
        {"wrong use", "exit 2\n", QStringLiteral("out.dat"), 2},
        {"output not opened", "exit 0\n", QStringLiteral("no such folder/out.dat"), 74},
    };
    for (const auto& c : cases) {
        WriteConverter(program, c.body);
        program.write(QStringLiteral("script"),
                      ConverterScript(program.filter(), QStringLiteral("/docs/a.pdf"),
                                      program.file(c.output)));
        const auto result = testing_support::RunProgram(QStringLiteral("/bin/sh"),
                                                        {program.file(QStringLiteral("script"))});
        ASSERT_TRUE(result.finished) << c.name;
        EXPECT_EQ(result.exitCode, c.expected) << c.name;
    }
}

TEST_F(ConvertDocumentTest, NoFileOfTheConverterCanGrowPastItsBound) {
    // The shell's "ulimit -f" counts blocks of 512 bytes.
    WriteConverter(program, "ulimit -f > limit\n");
    convert(QStringLiteral("/docs/a.pdf"));
    EXPECT_EQ(program.read(QStringLiteral("filter/limit")),
              QByteArray::number(kMaxConverterFileBytes / 512) + "\n");
    EXPECT_GT(kMaxConverterFileBytes, kMaxConvertedTextBytes * 4);
}

TEST_F(ConvertDocumentTest, OutputIsReadUpToItsLimit) {
    const struct {
        int written;
        int expected;
    } cases[] = {{4'999'999, 4'999'999}, {5'000'100, 4'999'999}};
    for (const auto& c : cases) {
        WriteConverter(
            program,
            QStringLiteral("head -c %1 /dev/zero | tr '\\000' a\n").arg(c.written).toUtf8());
        buffer.assign(kBufferSize, '#');
        EXPECT_EQ(convert(QStringLiteral("/docs/big.txt")), c.expected);
        EXPECT_EQ(buffer[c.expected - 1], 'a');
        EXPECT_EQ(buffer[c.expected], '#');  // nothing read past the limit
    }
}

TEST_F(ConvertDocumentTest, ScriptThatCannotBeWrittenIsAFailedWriteAndLeavesTheBuffer) {
    const int n = ConvertDocument(program.file(QStringLiteral("no such folder/")),
                                  QStringLiteral("/docs/a.txt"), buffer.data());
    EXPECT_EQ(n, kConverterWriteFailed);
    EXPECT_EQ(buffer[0], '#');
}

TEST_F(ConvertDocumentTest, ConverterPastTheLimitIsKilledWithEverythingItStarted) {
    WriteConverter(program,
                   "echo $$ > converter.pid\n"
                   "sleep 60 & echo $! > sleeper.pid\n"
                   "printf 'partial text'\n"  // once it is read, both pids were written
                   "wait\n");
    QElapsedTimer clock;
    clock.start();
    // Short, yet long enough for the converter to print on a busy machine.
    const int n = convert(QStringLiteral("/docs/slow.pdf"), ConverterWait{20, 100});
    EXPECT_LT(clock.elapsed(), 30'000);  // nowhere near the converter's minute
    EXPECT_EQ(text(n), QByteArray("partial text"));
    for (const char* pidFile : {"filter/converter.pid", "filter/sleeper.pid"}) {
        const qint64 pid = ReadPid(program.file(QString::fromLatin1(pidFile)));
        EXPECT_GT(pid, 0) << pidFile;
        EXPECT_FALSE(ProcessStillRunningAfter(pid)) << pidFile;
    }
    EXPECT_TRUE(tempFiles().isEmpty());
}

TEST_F(ConvertDocumentTest, ChildLeftRunningByAFinishedConverterIsKilled) {
    WriteConverter(program,
                   "sleep 60 & echo $! > sleeper.pid\n"
                   "printf 'done'\n");
    const int n = convert(QStringLiteral("/docs/a.txt"));
    EXPECT_EQ(text(n), QByteArray("done"));
    const qint64 sleeper = ReadPid(program.file(QStringLiteral("filter/sleeper.pid")));
    EXPECT_GT(sleeper, 0);
    EXPECT_FALSE(ProcessStillRunningAfter(sleeper));
}

TEST_F(ConvertDocumentTest, PendingEventsAreServedWhileTheConverterRuns) {
    WriteConverter(program, "sleep 60\n");
    bool served = false;
    QTimer::singleShot(50, [&served] { served = true; });
    convert(QStringLiteral("/docs/a.txt"), ConverterWait{4, 100});
    EXPECT_TRUE(served);
}

}  // namespace
