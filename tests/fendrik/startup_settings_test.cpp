/*
 * Checks that ReadStartupSettings turns a program folder's fendrik.ini into StartupSettings, and
 * that SyncAutostartEntry then writes or removes the autostart entry from the Start value read.
 * Section and key names match in any case, missing keys keep their defaults (3, then zeros), and
 * numbers that do not parse read as 0.
 */
#include "fendrik/core/startup_settings.h"

#include <gtest/gtest.h>

#include "platform/autostart.h"
#include "tests/support/test_files.h"

namespace {

using testing_support::TempFolder;
using testing_support::TempProgramFolder;

// XDG_CONFIG_HOME points at a temporary folder, so the autostart entry lands there.
class StartupSettingsTest : public ::testing::Test {
protected:
    TempFolder config_;
    // Declared after config_, so the folder exists before its path is exported, and the variable
    // is restored before the folder goes.
    testing_support::ScopedEnv env_{"XDG_CONFIG_HOME", config_.path().toUtf8()};
};

TEST_F(StartupSettingsTest, TableOfFendrikIniContents) {
    const struct {
        const char* name;
        const char* ini;  // nullptr: no fendrik.ini at all
        // Filled in the order SCTYP, TIME1, TIME2, TIME3, START, TSTAY, as the "all keys" row
        // shows.
        StartupSettings expected;
        bool autostart;
    } cases[] = {
        {"no file", nullptr, {3, 0, 0, 0, 0, 0}, false},
        {"no keys", "[COMMON]\r\n", {3, 0, 0, 0, 0, 0}, false},
        {"other section only", "[OTHER]\r\nSCTYP=1\r\nTSTAY=1\r\n", {3, 0, 0, 0, 0, 0}, false},
        {"all keys",
         "[COMMON]\r\nSCTYP=2\r\nTIME1=15\r\nTIME2=23\r\nTIME3=59\r\nSTART=1\r\nTSTAY=1\r\n",
         {2, 15, 23, 59, 1, 1},
         true},
        {"TSTAY 2", "[common]\r\ntstay=2\r\n", {3, 0, 0, 0, 0, 2}, false},
        {"TSTAY not a number means 1", "[COMMON]\r\nTSTAY=x\r\n", {3, 0, 0, 0, 0, 1}, false},
        {"TSTAY empty means 1", "[COMMON]\r\nTSTAY=\r\n", {3, 0, 0, 0, 0, 1}, false},
        {"START 2 deletes", "[COMMON]\r\nSTART=2\r\n", {3, 0, 0, 0, 2, 0}, false},
        {"START with blanks", "[COMMON]\r\nSTART = 1 \r\n", {3, 0, 0, 0, 1, 0}, true},
        {"no range checked, bad numbers fall back",
         "[COMMON]\r\nSCTYP=7\r\nTIME1=-5\r\nTIME2=abc\r\nTIME3=99999999999\r\nSTART=1.0\r\n",
         {7, -5, 0, 0, 0, 0},
         false},
    };
    for (const auto& c : cases) {
        // A fresh folder for each row, so no row reads the fendrik.ini of the row before it.
        TempProgramFolder program;
        if (c.ini) program.write("fendrik.ini", c.ini);
        // With a stale entry planted first, a row without autostart proves the entry is removed,
        // not merely never written.
        config_.write("autostart/fendrik.desktop", "stale entry");
        const StartupSettings got = ReadStartupSettings(program.path());
        EXPECT_EQ(got.ScheduleType, c.expected.ScheduleType) << c.name;
        EXPECT_EQ(got.StartDelayMinutes, c.expected.StartDelayMinutes) << c.name;
        EXPECT_EQ(got.DailyHour, c.expected.DailyHour) << c.name;
        EXPECT_EQ(got.DailyMinute, c.expected.DailyMinute) << c.name;
        EXPECT_EQ(got.Start, c.expected.Start) << c.name;
        EXPECT_EQ(got.StayInTray, c.expected.StayInTray) << c.name;

        // Only a Start of 1 writes the entry: "START = 1 " reads as 1 and writes it, while
        // "START=1.0" reads as 0 and removes it.
        SyncAutostartEntry(got.Start, program.file("fendrik"));
        if (c.autostart)
            EXPECT_EQ(config_.read("autostart/fendrik.desktop"),
                      platform::AutostartEntryText(program.file("fendrik")))
                << c.name;
        else
            EXPECT_FALSE(config_.exists("autostart/fendrik.desktop")) << c.name;
    }
}

}  // namespace
