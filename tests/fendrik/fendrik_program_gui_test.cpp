// The built program itself, in a program folder of its own: started without arguments
// it shows the search window, whose first show loads the browser view's library and
// starts the browser processes; started with "-st" (or any other argument) it sits in
// the tray with no browser process at all. A second start for the same folder hands
// over to the running program and ends.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <csignal>

#include "fendrik/forms/single_instance.h"
#include "tests/fendrik/fendrik_forms_fixture.h"
#include "tests/support/process_stat.h"

namespace {

using testing_support::TempFolder;
using testing_support::TempProgramFolder;
using testing_support::WaitFor;

// The processes whose parent is pid.
QList<qint64> ChildProcesses(qint64 pid) {
    QList<qint64> children;
    for (const QString& entry : QDir("/proc").entryList(QDir::Dirs)) {
        const auto stat = testing_support::ReadProcessStat(entry.toLongLong());
        if (stat && stat->parent == pid) children.append(entry.toLongLong());
    }
    return children;
}

class FendrikProgram : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* file : {"fendrik", "libfendrik_browser.so"})
            if (!QFile::copy(testing_support::DistFolder() + file, program_.file(file)))
                GTEST_SKIP() << "not built: " << file;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_CONFIG_HOME", config_.path());
        if (!environment.contains("QTWEBENGINE_CHROMIUM_FLAGS"))
            environment.insert("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox");  // root on CI
        process_.setProcessEnvironment(environment);
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    }
    void TearDown() override {
        if (process_.state() == QProcess::NotRunning) return;
        process_.terminate();
        if (!process_.waitForFinished(10000)) process_.kill();
        process_.waitForFinished(5000);
    }
    void Start(const QStringList& arguments) {
        process_.start(program_.file("fendrik"), arguments);
        ASSERT_TRUE(process_.waitForStarted(10000));
    }
    // Starts the first program in the tray and waits until it has written its frameset.
    void StartInTray(const QStringList& arguments = {"-st"}) {
        Start(arguments);
        ASSERT_TRUE(WaitFor([&] { return program_.exists("page/index.html"); }));
    }
    // Waits until the running program has read a line from a later start and closed the
    // connection: proof that it has come through its start-up and serves its event loop,
    // so that what it would have done by then (show the window) it has done.
    bool Ping() {
        QLocalSocket socket;
        socket.connectToServer(SingleInstance::ServerName(program_.path()));
        if (!socket.waitForConnected(testing_support::kGenerousWaitMs)) return false;
        socket.write("\n");  // not the request to show the window
        return socket.waitForBytesWritten(testing_support::kGenerousWaitMs) &&
               (socket.state() == QLocalSocket::UnconnectedState ||
                socket.waitForDisconnected(testing_support::kGenerousWaitMs));
    }
    // Runs a second program for the same folder; true when it ended with exit code 0.
    bool RunSecond(const QStringList& arguments) {
        QProcess second;
        second.setProcessEnvironment(process_.processEnvironment());
        second.setProcessChannelMode(QProcess::ForwardedChannels);
        second.start(program_.file("fendrik"), arguments);
        if (!second.waitForStarted(10000)) return false;
        if (!second.waitForFinished(testing_support::kGenerousWaitMs)) {
            second.kill();
            second.waitForFinished(5000);
            return false;
        }
        return second.exitStatus() == QProcess::NormalExit && second.exitCode() == 0;
    }

    TempProgramFolder program_;
    TempFolder config_;
    QProcess process_;
};

TEST_F(FendrikProgram, InTheTrayRunsNoBrowserProcess) {
    ASSERT_NO_FATAL_FAILURE(StartInTray());
    ASSERT_TRUE(Ping());
    EXPECT_EQ(process_.state(), QProcess::Running);
    EXPECT_TRUE(ChildProcesses(process_.processId()).isEmpty());
    EXPECT_FALSE(program_.exists("page/search.html"));  // the window was never shown
}

// Any argument keeps the window hidden, also one that Qt takes for its own option and
// removes from the command line the program sees.
TEST_F(FendrikProgram, AnyArgumentStartsInTheTray) {
    ASSERT_NO_FATAL_FAILURE(StartInTray({"-reverse"}));
    ASSERT_TRUE(Ping());
    EXPECT_EQ(process_.state(), QProcess::Running);
    EXPECT_FALSE(program_.exists("page/search.html"));
}

TEST_F(FendrikProgram, ShownWindowLoadsTheBrowserOnItsFirstShow) {
    Start({});
    ASSERT_TRUE(WaitFor([&] { return program_.exists("page/search.html"); }));
    EXPECT_TRUE(program_.exists("page/main.html"));
    ASSERT_TRUE(WaitFor([&] { return !ChildProcesses(process_.processId()).isEmpty(); }));
    ASSERT_TRUE(Ping());
    EXPECT_EQ(process_.state(), QProcess::Running);  // the view came up without a crash
}

// Without an argument the second start brings the running program's search window up
// (its first showing writes search.html) and ends without writing a file of its own.
TEST_F(FendrikProgram, SecondStartBringsUpTheRunningWindowAndEnds) {
    ASSERT_NO_FATAL_FAILURE(StartInTray());
    program_.write("page/index.html", "the running program's frameset");
    EXPECT_TRUE(RunSecond({}));
    EXPECT_TRUE(WaitFor([&] { return program_.exists("page/search.html"); }));
    EXPECT_EQ(process_.state(), QProcess::Running);
    EXPECT_EQ(program_.read("page/index.html"), "the running program's frameset");
}

// The folder is held by the test itself, whose socket shows whether the second start
// asked for anything: a connection the second start made is queued before it ends.
TEST_F(FendrikProgram, SecondStartWithAnArgumentJustEnds) {
    SingleInstance holder(program_.path());
    ASSERT_TRUE(holder.IsFirst());
    QLocalServer::removeServer(SingleInstance::ServerName(program_.path()));
    QLocalServer server;
    ASSERT_TRUE(server.listen(SingleInstance::ServerName(program_.path())));
    program_.write("page/index.html", "the running program's frameset");
    EXPECT_TRUE(RunSecond({"-st"}));
    EXPECT_FALSE(server.waitForNewConnection(0));
    EXPECT_FALSE(program_.exists("page/search.html"));
    EXPECT_EQ(program_.read("page/index.html"), "the running program's frameset");
    // The same start without the argument asks: the socket above does see that.
    EXPECT_TRUE(RunSecond({}));
    EXPECT_TRUE(server.waitForNewConnection(0));
}

// A program that crashed leaves its socket behind but not its lock: the next start
// runs, and a start after that reaches it.
TEST_F(FendrikProgram, AProgramThatCrashedDoesNotBlockTheNextStart) {
    ASSERT_NO_FATAL_FAILURE(StartInTray());
    kill(static_cast<pid_t>(process_.processId()), SIGKILL);
    ASSERT_TRUE(process_.waitForFinished(10000));
    program_.write("page/index.html", "");
    ASSERT_NO_FATAL_FAILURE(StartInTray());
    ASSERT_TRUE(WaitFor([&] { return !program_.read("page/index.html").isEmpty(); }));
    EXPECT_EQ(process_.state(), QProcess::Running);
    EXPECT_TRUE(RunSecond({}));
    EXPECT_TRUE(WaitFor([&] { return program_.exists("page/search.html"); }));
}

// The socket's name fits every system's limit, whatever the folder's path.
// Writes of the search program cut short by a kill leave their temporary files beside
// the pages and the two settings files. A start that holds the folder removes them, but
// not those in filter/ that an index run may be writing, nor files that merely look alike.
TEST_F(FendrikProgram, AStartRemovesTheLeftoversOfItsOwnKilledWrites) {
    const QStringList leftovers = {
        "page/main.html.fendrik-tmp-01o8y0p", "page/index.html.fendrik-tmp-0000000",
        "fendrik.ini.fendrik-tmp-abcdefg", "filter/quorvel.ini.fendrik-tmp-0a1b2c3"};
    const QStringList kept = {
        "filter/srep.txt.fendrik-tmp-01o8y0p", "filter/sindex.dat.previous.fendrik-tmp-0a1b2c3",
        "page/notes.txt.1o8y0pr", "page/notes.fendrik-tmp-01o8y0", "fendrik.ini.1o8y0pr"};
    for (const QString& name : leftovers + kept) program_.write(name, "left");
    ASSERT_NO_FATAL_FAILURE(StartInTray());
    ASSERT_TRUE(Ping());
    for (const QString& name : leftovers) EXPECT_FALSE(program_.exists(name)) << name.toStdString();
    for (const QString& name : kept) EXPECT_TRUE(program_.exists(name)) << name.toStdString();
}

TEST(SingleInstanceName, IsShortAndDiffersPerFolder) {
    const QString deep = "/" + QString("very-long-folder-name/").repeated(20);
    EXPECT_EQ(SingleInstance::ServerName(deep).size(), 40);
    EXPECT_NE(SingleInstance::ServerName("/a/"), SingleInstance::ServerName("/b/"));
    EXPECT_EQ(SingleInstance::ServerName("/a/"), SingleInstance::ServerName("/a/"));
}

// Run as root (as on CI), the browser engine refuses its sandbox: the program runs it
// without, says so once on stderr, and goes on showing its window.
TEST_F(FendrikProgram, AsRootTheWindowShowsWithoutTheSandboxAndSaysSo) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root";
    QProcessEnvironment environment = process_.processEnvironment();
    environment.remove("QTWEBENGINE_CHROMIUM_FLAGS");
    environment.remove("QTWEBENGINE_DISABLE_SANDBOX");
    process_.setProcessEnvironment(environment);
    process_.setProcessChannelMode(QProcess::SeparateChannels);
    Start({});
    ASSERT_TRUE(WaitFor([&] { return !ChildProcesses(process_.processId()).isEmpty(); }));
    ASSERT_TRUE(WaitFor([&] { return program_.exists("page/search.html"); }));
    // The engine gives up as its processes start; they are there, and the program still
    // serves its event loop afterwards.
    ASSERT_TRUE(Ping());
    EXPECT_EQ(process_.state(), QProcess::Running);
    QString err;
    EXPECT_TRUE(WaitFor([&] {
        err += QString::fromUtf8(process_.readAllStandardError());
        return err.contains("without its sandbox\n");
    }));
    EXPECT_EQ(err.count("without its sandbox"), 1) << err.toStdString();
}

}  // namespace
