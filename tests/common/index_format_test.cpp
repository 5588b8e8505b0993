// The byte-level reading of an index-list line, the recognition of a progress line, and
// the spelling of the files that both programs share.
#include "common/index_format.h"

#include <gtest/gtest.h>

#include <optional>

#include "common/get_field.h"
#include "platform/text_helpers.h"

namespace {

// ReadRecordPlace reads fields 4 to 6 straight from the bytes. Each line here must give the same
// three numbers as decoding the text, taking the field with GetField and converting it with
// StrToIntDef with a default of 0. The lines cover signs, int overflow, stray characters, blanks,
// a full-width digit, missing fields and a trailing ";".
TEST(ReadRecordPlace, ReadsFieldsFourToSixAsGetFieldAndTheConversionDo) {
    const char* const lines[] = {
        "/d/a.txt;;20240105;;90703;;1234;;2048;;16;;0",
        "/d/a.txt;;20240105;;90703;;1234;;2048;;16;;2064;;extra",
        "/d/a;b.txt;;1;;2;;3;;10;;11;;12",
        "/d/a;;b.txt;;1;;2;;3;;10;;11;;12",  // a path with ";;" shifts the fields
        "/d/a.txt;;;1;;2;;3;;10;;11;;12",
        "p;;1;;2;;3;;-5;;+7;;-0",
        "p;;1;;2;;3;;2147483647;;-2147483648;;2147483648",
        "p;;1;;2;;3;;99999999999;;1x;; 4",
        "p;;1;;2;;3;;;;;;",
        "p;;1;;2;;3;;4",
        "p;;1;;2;;3;;4;;5",
        "no separators",
        "",
        "p;;1;;2;;3;;\xEF\xBC\x91;;-;;+",
        "p;;1;;2;;3;;4;;5;;6;",
        "p;;1;;2;;3;;4;;5;;6;;",
    };
    for (const char* text : lines) {
        const QByteArray bytes(text);
        const QString line = QString::fromUtf8(bytes);
        const RecordPlace place = ReadRecordPlace(bytes);
        // The default of 0 is what the byte reading must also give wherever the conversion fails
        // or the field is absent.
        EXPECT_EQ(place.textLen, platform::StrToIntDef(GetField(line, 4), 0)) << text;
        EXPECT_EQ(place.pathLen, platform::StrToIntDef(GetField(line, 5), 0)) << text;
        EXPECT_EQ(place.offset, platform::StrToIntDef(GetField(line, 6), 0)) << text;
    }
}

// ProgressLinePathStart gives the index where the path starts, and only for a line shaped exactly
// like a progress line. Counted for the first row: 19 characters of date and time, 2 blanks,
// "Create index... " (16), "(23/739)" (8) and 3 blanks give 48.
TEST(ProgressLinePathStart, FindsThePathOfAProgressLineOnly) {
    struct Case {
        const char* line;
        // nullopt marks a line that is not a progress line. The rows show that one blank too few
        // or too many, a missing count, a missing time, or any text before the date are enough to
        // refuse a line.
        std::optional<qsizetype> pathStart;
    };
    const Case cases[] = {
        {"2026-12-12 18:42:47  Create index... (23/739)   /d/a.txt", 48},
        {"2026-12-12 18:42:47  Create index... (1000/12345)   /d/  b.txt", 52},
        {"2026-12-12 18:42:47  Create index... (1/1)   ", 45},  // an empty path
        {"2026-12-12 18:42:47  Create index... (1/1)  /d/a.txt", std::nullopt},
        {"2026-12-12 18:42:47 Create index... (1/1)   /d/a.txt", std::nullopt},
        {"2026-12-12 18:42:47  Create index... (1/)   /d/a.txt", std::nullopt},
        {"2026-12-12 18:42:47  Create index...   /d/a.txt", std::nullopt},
        {" 2026-12-12 18:42:47  Create index... (1/1)   /d/a.txt", std::nullopt},
        {"2026-12-12  Create index... (1/1)   /d/a.txt", std::nullopt},
        {"/d/2026-12-12 18:42:47  Create index... (1/1)   a.txt", std::nullopt},
        {"2026-12-12 18:42:47  Creating search file list...", std::nullopt},
        {"2026-12-12 18:42:47  Search index was created.(739 files)", std::nullopt},
        {"Index is not created.", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProgressLinePathStart(QString::fromUtf8(c.line)), c.pathStart) << c.line;
}

TEST(ProgressMessageLead, IsTheProgressLineUpToThePath) {
    // The lead is the text between the two blanks after the time and the path, ending in its three
    // blanks.
    EXPECT_EQ(ProgressMessageLead(23, 739), "Create index... (23/739)   ");
    const QString line = "2026-12-12 18:42:47  " + ProgressMessageLead(1000, 12345) + "/d/a.txt";
    // A line built from the lead is read back by ProgressLinePathStart: the path "/d/a.txt" has 8
    // characters, so it starts at size() - 8.
    EXPECT_EQ(ProgressLinePathStart(line), line.size() - 8);
}

// The search program writes these and the index builder reads them: a change of one
// byte here is a change of the files that users already have.
TEST(SharedSpelling, IsTheBytesTheFilesHold) {
    const struct {
        const char* constant;
        const char* bytes;
    } cases[] = {
        {kCommonSection, "[Common]"},       {kFileTypeSection, "[FileType]"},
        {kSearchDirSection, "[SearchDir]"}, {kExtraDirSection, "[ExtraDir]"},
        {kReindexKey, "Reindex="},          {kReindexFull, "full"},
        {kReindexUpdate, "update"},         {kSettingsFileName, "quorvel.ini"},
    };
    // EXPECT_STREQ compares the characters, not the pointers, so each constant must hold exactly
    // these bytes.
    for (const auto& c : cases) EXPECT_STREQ(c.constant, c.bytes);
}

}  // namespace
