/*
 * Tests for `IniFile`, which reads and writes values by section and key in an INI text file. Reads
 * return the caller's fallback when the file, section or key is absent, and never create the file.
 * Writes edit only the one line concerned and normalise line ends to CRLF. They sync the folder
 * once the file is in place, and throw `IniFileWriteError` without touching the file when the
 * input is refused or the write fails.
 */
#include "platform/ini_file.h"

#include <gtest/gtest.h>

#include <QDir>

#include "tests/support/file_size_limit.h"
#include "tests/support/folder_sync_recorder.h"
#include "tests/support/test_files.h"

namespace {

using platform::IniFile;
using platform::IniFileWriteError;
using testing_support::TempFolder;

// The input mixes a leading BOM, CRLF, bare LF and bare CR line ends, padded section and key
// names, a `;` comment, a line without `=`, and a section that occurs twice. These show which
// lines count and which are skipped.
TEST(IniFileRead, ValuesByCaseInsensitiveNamesTrimmed) {
    TempFolder folder;
    folder.write("f.ini",
                 "\xEF\xBB\xBF"
                 "top=ignored\r\n"
                 "[Other]\r\nSCTYP=9\r\n"
                 "  [ common ]  \r\n"
                 "; SCTYP=7\r\n"
                 "  sctyp  =  2 \t\r\n"
                 "SCTYP=5\n"
                 "TIME1=\r"
                 "noequals\r\n"
                 "NAME=\xE6\x97\xA5 x\r\n"
                 "[common]\r\nTIME2=4");
    // One reader serves every case, and each case asks with a fallback of `"fb"`, so `"fb"` in an
    // expected value means the key was not found.
    const IniFile ini(folder.file("f.ini"));
    const struct {
        const char* section;
        const char* key;
        QString expected;
    } cases[] = {
        {"COMMON", "SCTYP", "2"},  // the first key wins
        {"COMMON", "TIME1", ""},   // present but empty: no fallback
        {"COMMON", "TIME2", "4"},  // a second section of the same name counts too
        {"common", "name", QString::fromUtf8("日本").left(1) + " x"},
        {"COMMON", "noequals", "fb"},
        {"COMMON", "top", "fb"},  // lines before any section belong to none
        {"OTHER", "sctyp", "9"},
        {"Missing", "SCTYP", "fb"},
        {"COMMON", "TIME3", "fb"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ini.ReadString(c.section, c.key, "fb"), c.expected) << c.section << " " << c.key;
}

// A missing file is not an error for reading: the fallback comes back and no file is left behind.
TEST(IniFileRead, MissingFileGivesTheFallback) {
    TempFolder folder;
    EXPECT_EQ(IniFile(folder.file("none.ini")).ReadString("COMMON", "START", "0"), "0");
    EXPECT_FALSE(folder.exists("none.ini"));  // reading creates nothing
}

// Each row gives the file before a single `WriteString` and the exact bytes after it. The rows
// show that the replaced line takes the key as the caller spelled it, while the section header
// keeps its own case. A new key goes after the last non-blank line of its section, and a missing
// section is appended after one blank line. A last line without a line end gets CRLF.
TEST(IniFileWrite, TableOfEdits) {
    const struct {
        const char* name;
        QByteArray before;  // empty: no file
        bool fileExists;
        const char* section;
        const char* key;
        const char* value;
        QByteArray after;
    } cases[] = {
        {"new file", "", false, "COMMON", "SCTYP", "1", "[COMMON]\r\nSCTYP=1\r\n"},
        {"replace in place keeps neighbours and their line ends normalised",
         "[COMMON]\nSCTYP=1\nTIME1=5\n", true, "common", "sctyp", "3",
         "[COMMON]\r\nsctyp=3\r\nTIME1=5\r\n"},
        {"append to the end of its section, before blank lines and the next section",
         "[COMMON]\r\nSCTYP=1\r\n\r\n[NEXT]\r\nA=1\r\n", true, "COMMON", "TIME1", "0",
         "[COMMON]\r\nSCTYP=1\r\nTIME1=0\r\n\r\n[NEXT]\r\nA=1\r\n"},
        {"append to an empty section", "[COMMON]\r\n[NEXT]\r\n", true, "COMMON", "K", "v",
         "[COMMON]\r\nK=v\r\n[NEXT]\r\n"},
        {"missing section appended after a blank line", "[OTHER]\r\nA=1", true, "COMMON", "START",
         "0", "[OTHER]\r\nA=1\r\n\r\n[COMMON]\r\nSTART=0\r\n"},
        {"empty existing file", "", true, "COMMON", "TSTAY", "1", "[COMMON]\r\nTSTAY=1\r\n"},
        {"BOM and foreign bytes are kept", "\xEF\xBB\xBF[COMMON]\r\nX=\xFF\xFE\r\nA=1\r\n", true,
         "COMMON", "A", "2", "\xEF\xBB\xBF[COMMON]\r\nX=\xFF\xFE\r\nA=2\r\n"},
        {"a commented key is not replaced", "[COMMON]\r\n;A=1\r\n", true, "COMMON", "A", "2",
         "[COMMON]\r\n;A=1\r\nA=2\r\n"},
        {"UTF-8 value", "", false, "COMMON", "P", "\xE6\x97\xA5", "[COMMON]\r\nP=\xE6\x97\xA5\r\n"},
    };
    // A fresh folder per row keeps the rows independent. `fileExists` tells an empty existing file
    // apart from no file, since `before` is empty for both.
    for (const auto& c : cases) {
        TempFolder folder;
        if (c.fileExists) folder.write("f.ini", c.before);
        IniFile(folder.file("f.ini")).WriteString(c.section, c.key, QString::fromUtf8(c.value));
        EXPECT_EQ(folder.read("f.ini"), c.after) << c.name;
    }
}

// Keys written one by one keep their write order. Rewriting `TIME2` replaces it where it stands
// rather than moving it to the end, and a read with a lower-case key finds it.
TEST(IniFileWrite, SixKeysInWriteOrderReadBack) {
    TempFolder folder;
    const IniFile ini(folder.file("fendrik.ini"));
    const char* keys[] = {"SCTYP", "TIME1", "TIME2", "TIME3", "START", "TSTAY"};
    for (const char* key : keys) ini.WriteString("COMMON", key, "1");
    ini.WriteString("COMMON", "TIME2", "-5");
    EXPECT_EQ(folder.read("fendrik.ini"),
              "[COMMON]\r\nSCTYP=1\r\nTIME1=1\r\nTIME2=-5\r\nTIME3=1\r\nSTART=1\r\nTSTAY=1\r\n");
    EXPECT_EQ(ini.ReadString("COMMON", "time2", ""), "-5");
}

// Each write is durable when it returns: the folder is synced after the file is in place.
TEST(IniFileWrite, SyncsTheFolderOnceTheFileIsInPlace) {
    TempFolder folder;
    // The recorder notes, at each folder sync, which folder was synced and what the file held at
    // that moment. A single note with the new contents shows the sync came after the file was
    // complete.
    testing_support::FolderSyncRecorder syncs([&](const QString& synced) {
        return QDir(synced).absolutePath() + ": " + folder.read("fendrik.ini");
    });
    IniFile(folder.file("fendrik.ini")).WriteString("COMMON", "START", "1");
    EXPECT_EQ(syncs.notes,
              QStringList({QDir(folder.path()).absolutePath() + ": [COMMON]\r\nSTART=1\r\n"}));
}

// A write into a folder that does not exist throws. So does each refused input: a value with a
// line break, a key holding `=` or starting with `[` or `;`, a blank key, an empty section, and a
// section holding `]`.
TEST(IniFileWrite, FailuresRaiseTheWriteErrorAndLeaveTheFile) {
    TempFolder folder;
    EXPECT_THROW(IniFile(folder.file("missing/f.ini")).WriteString("COMMON", "A", "1"),
                 IniFileWriteError);
    folder.write("f.ini", "[COMMON]\r\nA=1\r\n");
    const IniFile ini(folder.file("f.ini"));
    const struct {
        const char* section;
        const char* key;
        const char* value;
    } refused[] = {
        {"COMMON", "A", "1\r\nB=2"}, {"COMMON", "A=B", "1"}, {"CO]MMON", "A", "1"}, {"", "A", "1"},
        {"COMMON", " ", "1"},        {"COMMON", "[A", "1"},  {"COMMON", ";A", "1"},
    };
    for (const auto& r : refused)
        EXPECT_THROW(ini.WriteString(r.section, r.key, r.value), IniFileWriteError) << r.key;
    // After all the refused writes the file is byte for byte what it was.
    EXPECT_EQ(folder.read("f.ini"), "[COMMON]\r\nA=1\r\n");
}

TEST(IniFileWrite, AFullDiskRaisesTheWriteErrorAndKeepsTheFile) {
    TempFolder folder;
    folder.write("f.ini", "[COMMON]\r\nA=1\r\n");
    const IniFile ini(folder.file("f.ini"));
    {
        // With the file size limit in force, neither the rewrite nor the new file can be written
        // out. Both throw, the existing file keeps its old bytes and `new.ini` is not left behind.
        testing_support::FileSizeLimit full(4);
        EXPECT_THROW(ini.WriteString("COMMON", "A", "2"), IniFileWriteError);
        EXPECT_THROW(IniFile(folder.file("new.ini")).WriteString("COMMON", "A", "2"),
                     IniFileWriteError);
    }
    EXPECT_EQ(folder.read("f.ini"), "[COMMON]\r\nA=1\r\n");
    EXPECT_FALSE(folder.exists("new.ini"));
}

}  // namespace
