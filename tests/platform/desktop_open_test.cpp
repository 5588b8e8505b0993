/*
 * Tests for the desktop opener, run with PATH pointed at a temporary folder of fake programs and
 * with the process start replaced by a recorder. `Open` passes a lambda as the start function; the
 * lambda notes which program was chosen and its arguments, then returns `startResult_`. The tests
 * therefore see which program the opener picks from what is on PATH, and the exact argument list
 * it hands over, without starting anything. The opener returns 1 when the chosen start reports
 * success and 0 when nothing could be chosen or the start failed.
 */
#include "platform/desktop_open.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "tests/support/test_files.h"

namespace {

using testing_support::TempFolder;

// Replaces PATH with a folder of fake programs for one test.
class DesktopOpenTest : public ::testing::Test {
protected:
    // The script only needs to exist and carry an execute bit for the owner, so that a PATH lookup
    // finds it; it is never run.
    void AddProgram(const QString& name) {
        bin_.write(name, "#!/bin/sh\n");
        QFile(bin_.file(name)).setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    }
    int Open(const QString& path) {
        return platform::OpenWithDefaultApplication(
            path, [this](const QString& program, const QStringList& arguments) {
                // `started_` is appended to, never cleared, so a test that opens twice reads its
                // second choice with `last()`.
                started_.append(program);
                arguments_ = arguments;
                return startResult_;
            });
    }
    TempFolder bin_;
    // This member must stay declared after `bin_`: members initialise in declaration order, and it
    // reads `bin_.path()`.
    testing_support::ScopedEnv path_{"PATH", bin_.path().toUtf8()};
    TempFolder documents_;
    QStringList started_;
    QStringList arguments_;
    bool startResult_ = true;
};

TEST_F(DesktopOpenTest, DocumentReachesXdgOpenAsOneArgument) {
    AddProgram("xdg-open");
    AddProgram("gedit");
    // The name holds spaces, both kinds of quotes, a semicolon and `$(...)`. It must reach the
    // starter unchanged as a single argument, which only holds if no shell splits or expands it.
    const QString path = documents_.path() + "a b \"quoted\" 'x'; $(rm) -f.txt";
    documents_.write("a b \"quoted\" 'x'; $(rm) -f.txt", "x");
    EXPECT_EQ(Open(path), 1);
    EXPECT_EQ(started_, QStringList{bin_.file("xdg-open")});
    EXPECT_EQ(arguments_, QStringList{path});
}

// A relative name that starts with a dash could be read as an option by the started program, so
// the opener is expected to hand over an absolute path instead.
TEST_F(DesktopOpenTest, LeadingDashIsNeverTakenForAnOption) {
    AddProgram("xdg-open");
    documents_.write("-n.txt", "x");
    const QString savedDir = QDir::currentPath();
    QDir::setCurrent(documents_.path());
    EXPECT_EQ(Open("-n.txt"), 1);
    // The working directory is restored before the checks, so later tests do not run inside this
    // temporary folder.
    QDir::setCurrent(savedDir);
    EXPECT_EQ(arguments_, QStringList{QDir(documents_.path()).absoluteFilePath("-n.txt")});
}

TEST_F(DesktopOpenTest, FallsBackToATextEditor) {
    AddProgram("mousepad");
    documents_.write("d.doc", "x");
    // No xdg-open on PATH: the editor opens the document.
    EXPECT_EQ(Open(documents_.file("d.doc")), 1);
    EXPECT_EQ(started_, QStringList{bin_.file("mousepad")});
    // A vanished document goes to the editor even where xdg-open exists.
    AddProgram("xdg-open");
    // `gone.doc` was never written, so this checks the case of a document that does not exist.
    EXPECT_EQ(Open(documents_.file("gone.doc")), 1);
    EXPECT_EQ(started_.last(), bin_.file("mousepad"));
}

TEST_F(DesktopOpenTest, NothingToStartOrAFailedStartGivesZero) {
    documents_.write("d.txt", "x");
    // `bin_` is still empty here, so PATH offers nothing to start; the result is 0 and the start
    // function is never called.
    EXPECT_EQ(Open(documents_.file("d.txt")), 0);
    EXPECT_TRUE(started_.isEmpty());
    AddProgram("xdg-open");
    // `xdg-open` is now found, but the recorder reports a failed start, which must also give 0.
    startResult_ = false;
    EXPECT_EQ(Open(documents_.file("d.txt")), 0);
}

}  // namespace
