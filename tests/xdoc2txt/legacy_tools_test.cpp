// The legacy-format tools run without a shell and within the conversion's bounds: a tool
// that hangs is ended at the deadline, one that writes without end at the output limit.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "tests/support/test_files.h"
#include "tests/support/unprivileged.h"
#include "tests/xdoc2txt/fixture_words.h"
#include "xdoc2txt/document_text.h"
#include "xdoc2txt/legacy_office.h"

using Clock = xdoc2txt::TextSink::Clock;
using xdoc2txt::RunTool;
using xdoc2txt::TextSink;

namespace {

// The sink of a conversion that may take until deadline.
TextSink Until(Clock::time_point deadline) {
    return TextSink(-1, xdoc2txt::kMaxOutputBytes, deadline);
}

}  // namespace

TEST(LegacyTools, ArgumentsReachTheToolUnchangedWithoutAShell) {
    bool clean = false;
    TextSink sink = Until(Clock::now() + std::chrono::seconds(20));
    std::string out =
        RunTool("printf", {"%s|%s", "a b;$(echo x)", "it's \"q\""}, sink, 1000, clean);
    EXPECT_EQ(out, "a b;$(echo x)|it's \"q\"");
    EXPECT_TRUE(clean);
}

// stdin is empty, stderr is not read, and the tool stays in the converter's process group,
// which the index builder stops whole when it gives up on a conversion.
TEST(LegacyTools, AToolReadsNothingWritesOnlyItsOutputAndStaysInTheConvertersGroup) {
    bool clean = false;
    TextSink sink = Until(Clock::now() + std::chrono::seconds(20));
    std::string out = RunTool(
        "sh", {"-c", "read line; echo \"[$line]\"; echo noise >&2; cut -d' ' -f5 /proc/$$/stat"},
        sink, 1000, clean);
    EXPECT_EQ(out, "[]\n" + std::to_string(getpgrp()) + "\n");
    EXPECT_TRUE(clean);
}

TEST(LegacyTools, AToolThatHangsIsEndedAtTheDeadline) {
    bool clean = true;
    auto start = Clock::now();
    TextSink sink = Until(start + std::chrono::milliseconds(300));
    std::string out = RunTool("sleep", {"60"}, sink, 1000, clean);
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(20));  // nowhere near the minute
    EXPECT_FALSE(clean);
    EXPECT_EQ(out, "");
}

TEST(LegacyTools, AToolThatWritesWithoutEndIsCutAtTheLimit) {
    bool clean = true;
    TextSink sink = Until(Clock::now() + std::chrono::seconds(20));
    std::string out = RunTool("yes", {"word"}, sink, 4096, clean);
    EXPECT_EQ(out.size(), 4096u);
    EXPECT_FALSE(clean);
}

// A tool that is not installed is part of the installation: its formats give no text, as
// with a tool that fails, and nothing else is said.
TEST(LegacyTools, AMissingToolGivesNothing) {
    bool clean = true;
    TextSink sink = Until(Clock::now() + std::chrono::seconds(20));
    EXPECT_EQ(RunTool("no-such-tool-for-xdoc2txt", {}, sink, 1000, clean), "");
    EXPECT_FALSE(clean);
    EXPECT_FALSE(sink.ToolNotStarted());
}

// A tool that cannot be had now, for want of a process (a user at the limit of its
// processes; root is not bound by it, hence the unprivileged user), is noted: the
// conversion must not pass for a whole one.
TEST(LegacyTools, AToolThatCannotBeStartedForWantOfAProcessIsNoted) {
    EXPECT_TRUE(testing_support::RunWithoutPrivileges([] {
        const rlimit limit{1, 1};
        if (setrlimit(RLIMIT_NPROC, &limit) != 0) return false;
        bool clean = true;
        TextSink sink = Until(Clock::now() + std::chrono::seconds(20));
        return RunTool("true", {}, sink, 1000, clean).empty() && !clean && sink.ToolNotStarted();
    }));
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
