// fendrik.ini as the settings dialog writes and reads it: exact bytes after OK, the
// dialog's own defaults, and values that are not integers.
#include "fendrik/core/fendrik_ini.h"

#include <gtest/gtest.h>

#include "platform/ini_file.h"
#include "tests/support/test_files.h"

namespace {

using testing_support::TempProgramFolder;

TEST(WriteFendrikIni, WritesTheSixKeysInOrder) {
    TempProgramFolder folder;
    const QString path = FendrikIniPath(folder.path());
    // The fields go in the order ScheduleType, Time1, Time2, Time3, AutoStart, StayInTray. The two
    // flags are written as 1 and 0, negative times stay as they are, and every line ends in CRLF.
    WriteFendrikIni(path, {2, 0, 7, -5, true, false});
    EXPECT_EQ(folder.read("fendrik.ini"),
              "[COMMON]\r\nSCTYP=2\r\nTIME1=0\r\nTIME2=7\r\nTIME3=-5\r\nSTART=1\r\nTSTAY=0\r\n");
}

TEST(WriteFendrikIni, ReplacesKeysWhereTheyStandAndKeepsOtherLines) {
    TempProgramFolder folder;
    // The section name is matched regardless of case. TSTAY is replaced in place, the missing keys
    // are added at the end of [common] before [Else], and the comment and the other keys stay.
    folder.write("fendrik.ini", "; mine\r\n[common]\r\nTSTAY=1\r\nOTHER=x\r\n[Else]\r\nA=1\r\n");
    WriteFendrikIni(FendrikIniPath(folder.path()), {1, 15, 0, 0, false, false});
    EXPECT_EQ(folder.read("fendrik.ini"),
              "; mine\r\n[common]\r\nTSTAY=0\r\nOTHER=x\r\nSCTYP=1\r\nTIME1=15\r\nTIME2=0\r\n"
              "TIME3=0\r\nSTART=0\r\n[Else]\r\nA=1\r\n");
}

TEST(WriteFendrikIni, AFailedWriteThrows) {
    TempProgramFolder folder;
    // A file in a missing folder cannot be written, so the write throws IniFileWriteError.
    EXPECT_THROW(WriteFendrikIni(folder.file("missing/fendrik.ini"), {}),
                 platform::IniFileWriteError);
}

TEST(ReadFendrikIniForDialog, MissingFileOrKeysGiveTheDialogsDefaults) {
    TempProgramFolder folder;
    // A null array stands for no file, and "[COMMON]" alone for a file without keys. Both give
    // schedule 3, times of 0 and both boxes ticked.
    for (const QByteArray& contents : {QByteArray(), QByteArray("[COMMON]\r\n")}) {
        if (!contents.isNull()) folder.write("fendrik.ini", contents);
        const FendrikIniValues values = ReadFendrikIniForDialog(FendrikIniPath(folder.path()));
        EXPECT_EQ(values.ScheduleType, 3);
        EXPECT_EQ(values.Time1, 0);
        EXPECT_EQ(values.Time2, 0);
        EXPECT_EQ(values.Time3, 0);
        EXPECT_TRUE(values.AutoStart);
        EXPECT_TRUE(values.StayInTray);
    }
}

TEST(ReadFendrikIniForDialog, ConvertsValuesWithTheDialogsConversionDefaults) {
    TempProgramFolder folder;
    folder.write("fendrik.ini",
                 "[common]\r\nsctyp=abc\r\nTIME1= 90 \r\nTIME2=x\r\nTIME3=-3\r\nSTART=2\r\n"
                 "TSTAY=yes\r\n");
    const FendrikIniValues values = ReadFendrikIniForDialog(FendrikIniPath(folder.path()));
    EXPECT_EQ(values.ScheduleType, 3);
    EXPECT_EQ(values.Time1, 90);
    EXPECT_EQ(values.Time2, 0);
    EXPECT_EQ(values.Time3, -3);
    EXPECT_TRUE(values.AutoStart);    // any value other than 0 ticks the box
    EXPECT_FALSE(values.StayInTray);  // not an integer: converts to 0
}

TEST(ReadFendrikIniForDialog, ScheduleOutsideOneToThreeIsPassedOn) {
    TempProgramFolder folder;
    // No range check: a schedule of 7 comes through as 7.
    folder.write("fendrik.ini", "[COMMON]\r\nSCTYP=7\r\n");
    EXPECT_EQ(ReadFendrikIniForDialog(FendrikIniPath(folder.path())).ScheduleType, 7);
}

}  // namespace
