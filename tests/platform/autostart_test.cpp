/*
 * Tests the autostart desktop entry: its path under XDG_CONFIG_HOME, with a default when the
 * variable is not absolute; how the Exec line quotes the program path; and writing, replacing and
 * deleting the file. A blocked folder must raise AutostartWriteError. The fixture points the
 * variable at a fresh folder for each test.
 */
#include "platform/autostart.h"

#include <gtest/gtest.h>

#include "tests/support/test_files.h"

namespace {

using testing_support::TempFolder;

// Points XDG_CONFIG_HOME at a temporary folder for one test.
class AutostartTest : public ::testing::Test {
protected:
    TempFolder config_;
    // config_ must be declared before env_, since members are built in declaration order and env_
    // reads config_'s path.
    testing_support::ScopedEnv env_{"XDG_CONFIG_HOME", config_.path().toUtf8()};
};

TEST_F(AutostartTest, EntryLivesUnderXdgConfigHome) {
    EXPECT_EQ(platform::AutostartEntryPath(), config_.path() + "/autostart/fendrik.desktop");
    qputenv("XDG_CONFIG_HOME", "relative/path");  // not absolute: the default applies
    EXPECT_TRUE(platform::AutostartEntryPath().endsWith("/.config/autostart/fendrik.desktop"));
}

// Quote, dollar and backtick each get two backslashes and a backslash becomes four, as the raw
// strings show; % doubles; UTF-8 bytes pass unchanged.
TEST_F(AutostartTest, ExecLineQuotesAndEscapesThePath) {
    const struct {
        const char* path;
        const char* exec;
    } cases[] = {
        {"/opt/fendrik/fendrik", R"(Exec="/opt/fendrik/fendrik" -st)"},
        {"/home/a b/fendrik", R"(Exec="/home/a b/fendrik" -st)"},
        {"/x/\"q\"/f", R"(Exec="/x/\\"q\\"/f" -st)"},
        {"/x/$HOME`/f", R"(Exec="/x/\\$HOME\\`/f" -st)"},
        {"/x/a\\b/f", R"(Exec="/x/a\\\\b/f" -st)"},
        {"/x/100%/f", R"(Exec="/x/100%%/f" -st)"},
        {"/x/\xE6\x97\xA5/f", "Exec=\"/x/\xE6\x97\xA5/f\" -st"},
    };
    for (const auto& c : cases) {
        const QByteArray text = platform::AutostartEntryText(QString::fromUtf8(c.path));
        // The newlines on both sides make the whole line match, not just part of one.
        EXPECT_TRUE(text.contains(QByteArray("\n") + c.exec + "\n")) << text.toStdString();
    }
    EXPECT_EQ(platform::AutostartEntryText("/f"),
              "[Desktop Entry]\nType=Application\nName=Fendrik\n"
              "Comment=Full-text search in your documents\nExec=\"/f\" -st\nTerminal=false\n");
}

TEST_F(AutostartTest, WriteReplacesAndDeleteRemoves) {
    platform::WriteAutostartEntry("/old/fendrik");  // creates the autostart folder
    platform::WriteAutostartEntry("/new/fendrik");
    EXPECT_EQ(config_.read("autostart/fendrik.desktop"),
              platform::AutostartEntryText("/new/fendrik"));
    platform::DeleteAutostartEntry();
    EXPECT_FALSE(config_.exists("autostart/fendrik.desktop"));
    platform::DeleteAutostartEntry();  // a missing entry is no error
}

TEST_F(AutostartTest, UnwritableFolderRaisesTheWriteError) {
    // A plain file named autostart stops the folder from being created.
    config_.write("autostart", "a file where the folder should be");
    EXPECT_THROW(platform::WriteAutostartEntry("/f"), platform::AutostartWriteError);
}

}  // namespace
