/*
 * Table-driven checks of two text helpers. Trim removes characters up to and including the plain
 * space at both ends, and keeps wider Unicode spaces. StrToIntDef must read a QString and a byte
 * view alike, and returns the default for anything but a plain signed decimal that fits in 32
 * bits.
 */
#include <gtest/gtest.h>

#include "platform/text_helpers.h"

namespace {

TEST(Trim, RemovesEverythingUpToBlankAtBothEnds) {
    const struct {
        QString in, expected;
    } cases[] = {
        {"", ""},
        {"  ", ""},
        {" \t\r\n\x01x y\x1f\x20", "x y"},
        {QString::fromUtf8("\u3000x\u3000"), QString::fromUtf8("\u3000x\u3000")},  // not trimmed
        {QString::fromUtf8("\u00a0x"), QString::fromUtf8("\u00a0x")},
        {"a", "a"},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::Trim(c.in), c.expected) << c.in.toStdString();
}

// Each case is read as text and as UTF-8 bytes: both must agree.
TEST(StrToIntDef, AcceptsSigned32BitDecimalOnly) {
    // The minimum is spelled -2147483647 - 1 because the literal 2147483648 does not fit in int
    // before negation. One past either end falls back to the default.
    const struct {
        const char* in;
        int expected;
    } cases[] = {
        {"0", 0},          {"42", 42},          {"-5", -5},           {"+7", 7},
        {"007", 7},        {"2147483647", 2147483647},                {"-2147483648", -2147483647 - 1},
        {"2147483648", -9}, {"-2147483649", -9}, {"99999999999999999999", -9},
        {"", -9},          {"-", -9},           {"+", -9},            {" 1", -9},
        {"1 ", -9},        {"1x", -9},          {"0x10", -9},         {"1.5", -9},
        {"abc", -9},       {"--1", -9},         {"\xEF\xBC\x91", -9},  {"\xD9\xA1", -9},
    };
    for (const auto& c : cases) {
        // -9 is a default that no valid row produces, so a rejected input cannot pass for a parsed
        // number.
        EXPECT_EQ(platform::StrToIntDef(QString::fromUtf8(c.in), -9), c.expected) << c.in;
        EXPECT_EQ(platform::StrToIntDef(QByteArrayView(c.in), -9), c.expected) << c.in;
    }
}

}  // namespace
