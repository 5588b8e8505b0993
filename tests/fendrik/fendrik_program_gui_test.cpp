// The built program itself, in a program folder of its own: started without arguments
// it shows the search window, whose first show loads the browser view's library and
// starts the browser processes; started with "-st" (or any other argument) it sits in
// the tray with no browser process at all.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>

#include "tests/fendrik/fendrik_forms_fixture.h"
#include "tests/support/process_stat.h"

namespace {

using testing_support::RunEventLoopFor;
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

    TempProgramFolder program_;
    TempFolder config_;
    QProcess process_;
};

TEST_F(FendrikProgram, InTheTrayRunsNoBrowserProcess) {
    Start({"-st"});
    ASSERT_TRUE(WaitFor([&] { return program_.exists("page/index.html"); }));
    RunEventLoopFor(1500);
    EXPECT_EQ(process_.state(), QProcess::Running);
    EXPECT_TRUE(ChildProcesses(process_.processId()).isEmpty());
    EXPECT_FALSE(program_.exists("page/search.html"));  // the window was never shown
}

// Any argument keeps the window hidden, also one that Qt takes for its own option and
// removes from the command line the program sees.
TEST_F(FendrikProgram, AnyArgumentStartsInTheTray) {
    Start({"-reverse"});
    ASSERT_TRUE(WaitFor([&] { return program_.exists("page/index.html"); }));
    RunEventLoopFor(1000);
    EXPECT_EQ(process_.state(), QProcess::Running);
    EXPECT_FALSE(program_.exists("page/search.html"));
}

TEST_F(FendrikProgram, ShownWindowLoadsTheBrowserOnItsFirstShow) {
    Start({});
    ASSERT_TRUE(WaitFor([&] { return program_.exists("page/search.html"); }));
    EXPECT_TRUE(program_.exists("page/main.html"));
    ASSERT_TRUE(WaitFor([&] { return !ChildProcesses(process_.processId()).isEmpty(); }));
    RunEventLoopFor(1500);
    EXPECT_EQ(process_.state(), QProcess::Running);  // the view came up without a crash
}

}  // namespace
