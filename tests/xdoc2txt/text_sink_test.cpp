// The converter's output stays valid UTF-8, separates words once, and stops at its limits.
#include "xdoc2txt/text_sink.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

using xdoc2txt::TextSink;

TEST(TextSink, DropsInvalidUtf8AndBlanksControlCharacters) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"caf\xC3\xA9", "caf\xC3\xA9"},
        {"a\xFF"
         "b",
         "ab"},  // not a lead byte
        {"a\xC3"
         "b",
         "ab"},  // lead byte without its continuation
        {"a\xED\xA0\x80"
         "b",
         "ab"},              // an encoded UTF-16 surrogate
        {"a\xE6\x97", "a"},  // a character cut off at the end
        {"a\x01"
         "b\x7F"
         "c",
         "a b c"},
        {"one\r\ntwo\rthree", "one\ntwo\nthree"},
        {std::string("x\0y", 3), "x y"},
        {"a\u0085b\u0080\u009Fc\u00A1", "a b c\u00A1"},  // C1 controls, a run of them one blank
    };
    for (const auto& c : cases) {
        TextSink sink;
        sink.Append(c.in);
        EXPECT_EQ(sink.text(), c.out) << c.in;
    }
}

TEST(TextSink, ReadsLayoutCharactersAsWhatTheyMeanForWords) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"Donau\u00ADdampf", "Donaudampf"},  // soft hyphen
        {"Zero\u200Bwidth\u2060joined", "Zerowidthjoined"},
        {"in\uFEFFside", "inside"},       // a byte-order mark inside the text
        {"12\u00A0\u20AC", "12 \u20AC"},  // no-break space
        {"a\u00A0\u00A0b\u2009c\u202Fd\u2003e", "a b c d e"},
        // Spaces that begin the text stay, as plain blanks there do.
        {"\u00A0\u00A0Indented", " Indented"},
        {"\u2003Indented", " Indented"},
        {"   Indented", "   Indented"},
        {"e\u2011mail", "e-mail"},  // non-breaking hyphen
        {"\uFB01nd \uFB00\uFB02\uFB03\uFB04\uFB05\uFB06", "find ffflffifflstst"},  // ligatures
        {"one\u2028two\u2029three", "one\ntwo\nthree"},
        {"sheet one\fsheet two", "sheet one\nsheet two"},
        {"line\vnext", "line\nnext"},
        {"one\uF0B7bullet\uF0E0arrow", "one bullet arrow"},  // symbol-font pictures
        {"\u3000\u65E5\uE000", "\u3000\u65E5\uE000"},  // ideographic space, user-defined kanji
    };
    for (const auto& c : cases) {
        TextSink sink;
        sink.Append(c.in);
        EXPECT_EQ(sink.text(), c.out) << c.in;
    }
}

TEST(TextSink, SeparatesAndBreaksOnlyBetweenText) {
    TextSink sink;
    sink.Separate();
    sink.BreakLine();
    sink.Append("one");
    sink.Separate();
    sink.Separate();
    sink.Append("two");
    sink.BreakLine();
    sink.Separate();
    sink.BreakLine();
    sink.Append("three");
    EXPECT_EQ(sink.text(), "one two\nthree");
}

TEST(TextSink, CutsAtTheLimitOnACharacterBoundaryAndStops) {
    TextSink sink(-1, 5);
    sink.Append(
        "ab\xE6\x97\xA5"
        "cd");  // "ab日cd": the limit falls inside nothing, after 日
    EXPECT_EQ(sink.text(), "ab\xE6\x97\xA5");
    EXPECT_TRUE(sink.Stopped());

    TextSink cut(-1, 4);
    cut.Append("ab\xE6\x97\xA5");  // the limit falls inside 日: it is left out whole
    EXPECT_EQ(cut.text(), "ab");
    EXPECT_TRUE(cut.Stopped());
    cut.Append("more");
    EXPECT_EQ(cut.text(), "ab");
}

TEST(TextSink, StopsOnceTheDeadlineHasPassed) {
    TextSink sink(-1, 1000, TextSink::Clock::now() - std::chrono::seconds(1));
    bool stopped = false;
    for (int i = 0; i < 1000 && !stopped; ++i) stopped = sink.Stopped();
    EXPECT_TRUE(stopped);
}

// What a fatal signal's handler writes: the text as the last finished change left it
// (here after BreakLine took a trailing blank back), and only once.
TEST(TextSink, EmergencyFlushWritesThePendingTextOnce) {
    int ends[2];
    ASSERT_EQ(pipe2(ends, O_NONBLOCK), 0);
    std::string written;
    {
        TextSink sink(ends[1]);
        sink.Append("one two ");
        sink.BreakLine();
        sink.EmergencyFlush();
        sink.EmergencyFlush();
        char buffer[64];
        for (ssize_t n; (n = read(ends[0], buffer, sizeof buffer)) > 0;)
            written.append(buffer, static_cast<std::size_t>(n));
    }
    EXPECT_EQ(written, "one two\n");
    close(ends[0]);
    close(ends[1]);
}

// A full disk: the first chunk that cannot be written is noted, and parsers stop.
TEST(TextSink, AFailedWriteIsNotedAndStopsTheParsers) {
    const int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(full, 0);
    TextSink sink(full);
    sink.Append("short ");
    EXPECT_FALSE(sink.WriteFailed());
    EXPECT_FALSE(sink.Stopped());
    sink.Append(std::string(70 * 1024, 'x'));  // more than one chunk: written at once
    EXPECT_TRUE(sink.WriteFailed());
    EXPECT_TRUE(sink.Stopped());
    close(full);
}
