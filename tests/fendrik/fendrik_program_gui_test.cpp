// The built program itself, in a program folder of its own: started without arguments
// it shows the search window, whose first show loads the browser view's library and
// starts the browser processes; started with "-st" (or any other argument) it sits in
// the tray with no browser process at all. A second start for the same folder hands
// over to the running program and ends, through a socket in the user's own runtime
// folder. The signals that ask a program to end end it cleanly, and a file-size limit
// fails a write as a full disk does.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <csignal>
#include <cstring>

#include "fendrik/forms/single_instance.h"
#include "tests/fendrik/fendrik_forms_fixture.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/process_stat.h"
#include "tests/support/unprivileged.h"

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

// A local socket open to everyone that another user (neither root nor nobody) listens
// on, in a child process of its own, as someone would who wants to take the hand-over.
class ListenerOfAnotherUser {
public:
    explicit ListenerOfAnotherUser(const QString& path) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, QFile::encodeName(path).constData(),
                     sizeof address.sun_path - 1);
        int ready[2], stop[2], report[2];
        if (pipe2(ready, O_CLOEXEC) != 0 || pipe2(stop, O_CLOEXEC) != 0 ||
            pipe2(report, O_CLOEXEC) != 0)
            return;
        child_ = fork();
        if (child_ == 0) {
            // Only system calls from here on: the test process has threads. The ends
            // that belong to the test go, or the child would never see the stop.
            close(ready[0]);
            close(stop[1]);
            close(report[0]);
            if (!testing_support::BecomeUser(testing_support::kOtherUnprivilegedUser)) _exit(2);
            const int server = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            if (server < 0 ||
                bind(server, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
                chmod(address.sun_path, 0777) != 0 || listen(server, 8) != 0)
                _exit(3);
            (void)!write(ready[1], "r", 1);
            for (;;) {
                pollfd watched[2] = {{server, POLLIN, 0}, {stop[0], POLLIN, 0}};
                if (poll(watched, 2, -1) < 0) continue;
                if (watched[1].revents != 0) _exit(0);
                const int client = accept(server, nullptr, nullptr);
                if (client < 0) continue;
                char bytes[256];
                ssize_t n = 0;
                while ((n = read(client, bytes, sizeof bytes)) > 0)
                    (void)!write(report[1], bytes, static_cast<size_t>(n));
                close(client);
            }
        }
        close(ready[1]);
        close(stop[0]);
        close(report[1]);
        stop_ = stop[1];
        report_ = report[0];
        char byte = 0;
        listening_ = child_ > 0 && read(ready[0], &byte, 1) == 1;
        close(ready[0]);
    }
    ~ListenerOfAnotherUser() { Received(); }
    ListenerOfAnotherUser(const ListenerOfAnotherUser&) = delete;
    ListenerOfAnotherUser& operator=(const ListenerOfAnotherUser&) = delete;

    bool Listening() const { return listening_; }

    // Stops the listener; what reached it.
    QByteArray Received() {
        if (stop_ >= 0) close(stop_);
        stop_ = -1;
        QByteArray received;
        char bytes[256];
        ssize_t n = 0;
        while (report_ >= 0 && (n = read(report_, bytes, sizeof bytes)) > 0)
            received.append(bytes, n);
        if (report_ >= 0) close(report_);
        report_ = -1;
        if (child_ > 0) waitpid(child_, nullptr, 0);
        child_ = -1;
        return received;
    }

private:
    pid_t child_ = -1;
    int stop_ = -1;
    int report_ = -1;
    bool listening_ = false;
};

QString WithoutTrailingSlash(const QString& folder) { return folder.chopped(1); }

class FendrikProgram : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* file : {"fendrik", "libfendrik_browser.so"})
            if (!QFile::copy(testing_support::DistFolder() + file, program_.file(file)))
                GTEST_SKIP() << "not built: " << file;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_CONFIG_HOME", config_.path());
        // The user's runtime folder, as the session makes it: the user's own, mode 0700.
        environment.insert("XDG_RUNTIME_DIR", WithoutTrailingSlash(runtime_.path()));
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
    // The program with arguments, run as nobody when asNobody_ is set.
    std::pair<QString, QStringList> Command(const QStringList& arguments) const {
        return asNobody_ ? testing_support::WithoutPrivileges(program_.file("fendrik"), arguments)
                         : std::pair{program_.file("fendrik"), arguments};
    }
    void Start(const QStringList& arguments) {
        const auto [program, commandArguments] = Command(arguments);
        process_.start(program, commandArguments);
        ASSERT_TRUE(process_.waitForStarted(10000));
    }
    // The socket a program for program_ listens on, with the runtime folder SetUp gives.
    QString Socket() const { return runtime_.file(SingleInstance::ServerName(program_.path())); }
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
        socket.connectToServer(Socket());
        if (!socket.waitForConnected(testing_support::kGenerousWaitMs)) return false;
        socket.write("\n");  // not the request to show the window
        return socket.waitForBytesWritten(testing_support::kGenerousWaitMs) &&
               (socket.state() == QLocalSocket::UnconnectedState ||
                socket.waitForDisconnected(testing_support::kGenerousWaitMs));
    }
    // Runs a second program for the same folder; true when it ended with exit code 0.
    // With err, what it wrote on stderr goes there.
    bool RunSecond(const QStringList& arguments, QByteArray* err = nullptr) {
        QProcess second;
        second.setProcessEnvironment(process_.processEnvironment());
        second.setProcessChannelMode(err ? QProcess::ForwardedOutputChannel
                                         : QProcess::ForwardedChannels);
        const auto [program, commandArguments] = Command(arguments);
        second.start(program, commandArguments);
        if (!second.waitForStarted(10000)) return false;
        if (!second.waitForFinished(testing_support::kGenerousWaitMs)) {
            second.kill();
            second.waitForFinished(5000);
            return false;
        }
        if (err) *err = second.readAllStandardError();
        return second.exitStatus() == QProcess::NormalExit && second.exitCode() == 0;
    }
    // Runs the programs without XDG_RUNTIME_DIR, with a folder that stands for /tmp
    // (anyone may create in it, no one remove another's file) as the temporary folder.
    void WithoutRuntimeFolderSet(const TempFolder& sharedTemp) {
        chmod(QFile::encodeName(sharedTemp.path()).constData(), 01777);
        QProcessEnvironment environment = process_.processEnvironment();
        environment.remove("XDG_RUNTIME_DIR");
        environment.insert("TMPDIR", WithoutTrailingSlash(sharedTemp.path()));
        process_.setProcessEnvironment(environment);
    }

    TempProgramFolder program_;
    TempFolder config_;
    TempFolder runtime_;
    QProcess process_;
    bool asNobody_ = false;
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
    QLocalServer server;
    ASSERT_TRUE(server.listen(Socket()));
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

// Another local user who listens first on the name the socket would have in the shared
// temporary folder neither blocks the program nor learns of a later start: the socket
// lives in the user's own runtime folder (here the one Qt makes in the temporary folder,
// as when XDG_RUNTIME_DIR is not set), and the second start reaches the first program.
TEST_F(FendrikProgram, AnotherUserCannotTakeTheHandOver) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to be two users";
    TempFolder sharedTemp;
    WithoutRuntimeFolderSet(sharedTemp);
    testing_support::HandToUnprivilegedUser(program_.path());
    testing_support::HandToUnprivilegedUser(config_.path());
    QProcessEnvironment environment = process_.processEnvironment();
    environment.insert("HOME", WithoutTrailingSlash(config_.path()));
    environment.insert("QT_QPA_PLATFORM", "offscreen");  // root's display is closed to nobody
    process_.setProcessEnvironment(environment);
    asNobody_ = true;
    ListenerOfAnotherUser other(sharedTemp.file(SingleInstance::ServerName(program_.path())));
    ASSERT_TRUE(other.Listening());

    ASSERT_NO_FATAL_FAILURE(StartInTray());
    EXPECT_TRUE(RunSecond({}));
    EXPECT_EQ(other.Received(), QByteArray());
    EXPECT_TRUE(WaitFor([&] { return program_.exists("page/search.html"); }));
    EXPECT_EQ(process_.state(), QProcess::Running);
}

// Without a runtime folder of the user's own (here another user made the one Qt would
// use first, open to all) the program listens nowhere else: no socket in a folder that
// others reach, and a later start cannot reach it and says so.
TEST_F(FendrikProgram, WithoutARuntimeFolderOfItsOwnThereIsNoHandOver) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to make another user's folder";
    TempFolder sharedTemp;
    WithoutRuntimeFolderSet(sharedTemp);
    sharedTemp.makeFolder("runtime-root");
    chmod(QFile::encodeName(sharedTemp.file("runtime-root")).constData(), 0777);
    testing_support::HandToUnprivilegedUser(sharedTemp.file("runtime-root"));

    ASSERT_NO_FATAL_FAILURE(StartInTray());
    QByteArray err;
    EXPECT_TRUE(RunSecond({}, &err));
    EXPECT_TRUE(err.contains("could not be reached")) << err.toStdString();
    EXPECT_EQ(
        QDir(sharedTemp.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
        QStringList{"runtime-root"});
    EXPECT_TRUE(QDir(sharedTemp.file("runtime-root"))
                    .isEmpty(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot));
    EXPECT_FALSE(program_.exists("page/search.html"));
    EXPECT_EQ(process_.state(), QProcess::Running);
}

// A runtime folder with a long path still takes the socket: 81 bytes, the longest for
// which the socket's path fits the system's 108 bytes (Qt keeps room for two NULs).
TEST_F(FendrikProgram, ARuntimeFolderWithALongPathStillTakesTheSocket) {
    constexpr int kLongestRuntimeFolder = 81;
    const QString parent = WithoutTrailingSlash(runtime_.path());
    if (QFile::encodeName(parent).size() >= kLongestRuntimeFolder - 1)
        GTEST_SKIP() << "the temporary folder's path is too long to make the runtime folder in";
    const QString name(kLongestRuntimeFolder - parent.size() - 1, u'r');
    runtime_.makeFolder(name);
    const QString runtime = parent + '/' + name;
    ASSERT_EQ(QFile::encodeName(runtime).size(), kLongestRuntimeFolder);
    chmod(QFile::encodeName(runtime).constData(), 0700);
    QProcessEnvironment environment = process_.processEnvironment();
    environment.insert("XDG_RUNTIME_DIR", runtime);
    process_.setProcessEnvironment(environment);

    ASSERT_NO_FATAL_FAILURE(StartInTray());
    EXPECT_TRUE(RunSecond({}));
    EXPECT_TRUE(WaitFor([&] { return program_.exists("page/search.html"); }));
    EXPECT_EQ(process_.state(), QProcess::Running);
}

// A signal that asks the program to end (shutdown, logout, a closed terminal, Ctrl+C)
// ends it as "End" does: the event loop is left, the socket removed, the lock let go;
// in the tray and with the search window and its browser processes up.
TEST_F(FendrikProgram, EndingSignalsEndItCleanly) {
    const struct {
        int signal;
        QStringList arguments;
    } cases[] = {{SIGTERM, {"-st"}}, {SIGHUP, {"-st"}}, {SIGINT, {"-st"}}, {SIGTERM, {}}};
    for (const auto& c : cases) {
        const std::string label = std::string(strsignal(c.signal)) +
                                  (c.arguments.isEmpty() ? ", window shown" : ", in the tray");
        QFile::remove(program_.file("page/index.html"));
        ASSERT_NO_FATAL_FAILURE(StartInTray(c.arguments)) << label;
        if (c.arguments.isEmpty()) {
            ASSERT_TRUE(WaitFor([&] { return !ChildProcesses(process_.processId()).isEmpty(); }))
                << label;
        }
        ASSERT_TRUE(Ping()) << label;
        ASSERT_TRUE(QFile::exists(Socket())) << label;
        kill(static_cast<pid_t>(process_.processId()), c.signal);
        ASSERT_TRUE(process_.waitForFinished(testing_support::kGenerousWaitMs)) << label;
        EXPECT_EQ(process_.exitStatus(), QProcess::NormalExit) << label;
        EXPECT_EQ(process_.exitCode(), 0) << label;
        EXPECT_FALSE(QFile::exists(Socket())) << label;
        EXPECT_TRUE(SingleInstance(program_.path()).IsFirst()) << label;
    }
}

// A second signal while the first is being handled ends the program at once, without
// its clean-up: both come while the program is stopped, so that the first cannot be
// handled to its end before the second arrives.
TEST_F(FendrikProgram, ASecondEndingSignalEndsItAtOnce) {
    ASSERT_NO_FATAL_FAILURE(StartInTray());
    ASSERT_TRUE(Ping());
    const auto pid = static_cast<pid_t>(process_.processId());
    ASSERT_EQ(kill(pid, SIGSTOP), 0);
    ASSERT_TRUE(WaitFor([&] {
        const auto stat = testing_support::ReadProcessStat(pid);
        return stat && stat->state == 'T';
    }));
    ASSERT_EQ(kill(pid, SIGINT), 0);
    ASSERT_EQ(kill(pid, SIGTERM), 0);
    ASSERT_EQ(kill(pid, SIGCONT), 0);
    ASSERT_TRUE(process_.waitForFinished(testing_support::kGenerousWaitMs));
    EXPECT_EQ(process_.exitStatus(), QProcess::CrashExit);
    EXPECT_TRUE(process_.exitCode() == SIGINT || process_.exitCode() == SIGTERM)
        << process_.exitCode();
    EXPECT_TRUE(SingleInstance(program_.path()).IsFirst());  // the lock went with it
}

// Started to ignore a hang-up (as nohup starts it), the program outlives the terminal
// it was started from; SIGTERM still ends it cleanly.
TEST_F(FendrikProgram, AHangUpIgnoredSinceTheStartStaysIgnored) {
    process_.setChildProcessModifier([] { std::signal(SIGHUP, SIG_IGN); });
    ASSERT_NO_FATAL_FAILURE(StartInTray());
    ASSERT_TRUE(Ping());
    kill(static_cast<pid_t>(process_.processId()), SIGHUP);
    // A later start is served after the signal came: the program is still there.
    EXPECT_TRUE(RunSecond({}));
    EXPECT_TRUE(WaitFor([&] { return program_.exists("page/search.html"); }));
    process_.terminate();
    ASSERT_TRUE(process_.waitForFinished(testing_support::kGenerousWaitMs));
    EXPECT_EQ(process_.exitStatus(), QProcess::NormalExit);
    EXPECT_FALSE(QFile::exists(Socket()));
}

// Under a file-size limit the first page cannot be written whole: the write fails as on
// a full disk (the program goes on and tells which file in its error box) instead of the
// limit's signal ending the program, and no temporary file stays in page/.
TEST_F(FendrikProgram, AFileSizeLimitFailsAPageAsAFullDiskDoes) {
    process_.setChildProcessModifier([] { testing_support::LimitFileSizeInChild(16); });
    Start({"-st"});
    ASSERT_TRUE(WaitFor(
        [&] { return QFile::exists(Socket()) || process_.state() == QProcess::NotRunning; }));
    ASSERT_TRUE(Ping());  // served by the error box's event loop
    EXPECT_EQ(process_.state(), QProcess::Running);
    EXPECT_EQ(QDir(program_.page())
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList());
    // A signal that asks it to end ends it also while the error box waits.
    process_.terminate();
    ASSERT_TRUE(process_.waitForFinished(testing_support::kGenerousWaitMs));
    EXPECT_EQ(process_.exitStatus(), QProcess::NormalExit);
    EXPECT_FALSE(QFile::exists(Socket()));
}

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

// The socket's name fits every system's limit, whatever the folder's path.
TEST(SingleInstanceName, IsShortAndDiffersPerFolder) {
    const QString deep = "/" + QString("very-long-folder-name/").repeated(20);
    EXPECT_EQ(SingleInstance::ServerName(deep).size(), 24);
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
