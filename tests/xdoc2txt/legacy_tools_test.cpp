// The legacy-format tools run without a shell and within the conversion's bounds: a tool
// that hangs is ended at the deadline, one that writes without end at the output limit.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "tests/support/test_files.h"
#include "tests/xdoc2txt/fixture_words.h"
#include "xdoc2txt/document_text.h"
#include "xdoc2txt/legacy_office.h"

using Clock = xdoc2txt::TextSink::Clock;
using xdoc2txt::RunTool;

TEST(LegacyTools, ArgumentsReachTheToolUnchangedWithoutAShell) {
    bool clean = false;
    std::string out = RunTool("printf", {"%s|%s", "a b;$(echo x)", "it's \"q\""},
                              Clock::now() + std::chrono::seconds(20), 1000, clean);
    EXPECT_EQ(out, "a b;$(echo x)|it's \"q\"");
    EXPECT_TRUE(clean);
}

// stdin is empty, stderr is not read, and the tool stays in the converter's process group,
// which the index builder stops whole when it gives up on a conversion.
TEST(LegacyTools, AToolReadsNothingWritesOnlyItsOutputAndStaysInTheConvertersGroup) {
    bool clean = false;
    std::string out = RunTool(
        "sh", {"-c", "read line; echo \"[$line]\"; echo noise >&2; cut -d' ' -f5 /proc/$$/stat"},
        Clock::now() + std::chrono::seconds(20), 1000, clean);
    EXPECT_EQ(out, "[]\n" + std::to_string(getpgrp()) + "\n");
    EXPECT_TRUE(clean);
}

TEST(LegacyTools, AToolThatHangsIsEndedAtTheDeadline) {
    bool clean = true;
    auto start = Clock::now();
    std::string out = RunTool("sleep", {"60"}, start + std::chrono::milliseconds(300), 1000, clean);
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(20));  // nowhere near the minute
    EXPECT_FALSE(clean);
    EXPECT_EQ(out, "");
}

TEST(LegacyTools, AToolThatWritesWithoutEndIsCutAtTheLimit) {
    bool clean = true;
    std::string out =
        RunTool("yes", {"word"}, Clock::now() + std::chrono::seconds(20), 4096, clean);
    EXPECT_EQ(out.size(), 4096u);
    EXPECT_FALSE(clean);
}

TEST(LegacyTools, AMissingToolGivesNothing) {
    bool clean = true;
    EXPECT_EQ(RunTool("no-such-tool-for-xdoc2txt", {}, Clock::now() + std::chrono::seconds(20),
                      1000, clean),
              "");
    EXPECT_FALSE(clean);
}

// antiword reads some Word files as pictures only; catdoc then reads their text, as for a
// file that antiword refuses. The stand-in antiword gives what antiword gives for those.
TEST(LegacyTools, WhenAntiwordGivesOnlyPictureMarksCatdocReadsTheText) {
    testing_support::TempFolder folder;
    folder.writeExecutable(QStringLiteral("antiword"),
                           "#!/bin/sh\nprintf '\\n[pic]\\n\\n[pic] [pic]\\n'\n");
    testing_support::ScopedEnv path("PATH", folder.path().toUtf8() + ":" + qgetenv("PATH"));
    xdoc2txt::TextSink sink;
    xdoc2txt::ExtractDocumentText(xdoc2txt_testing::FixturePath("text.doc"), sink);
    EXPECT_NE(sink.text().find("Quintessa report\nThe Kirschblüte café crème"), std::string::npos)
        << sink.text();
}
