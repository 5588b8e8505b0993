// The one UTF-8 check of both programs and the converter: where the valid prefix ends.
#include "platform/utf8_check.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Utf8Check, ValidPrefixEndsBeforeTheFirstIllFormedCharacter) {
    struct Case {
        std::string bytes;
        std::size_t validPrefix;
    };
    const std::string ascii = "plain ASCII, longer than eight bytes";
    const Case cases[] = {
        {"", 0},
        {ascii, ascii.size()},
        {ascii + "\xFF" + ascii, ascii.size()},  // after a run read eight bytes at a time
        {"\xC3\xA9t\xC3\xA9", 5},
        {"\xE6\x97\xA5\xE6\x9C\xAC", 6},
        {"\xED\x9F\xBF\xEE\x80\x80\xF4\x8F\xBF\xBF", 10},  // the largest of each kind
        {"a\xC0\xAF", 1},                                  // overlong
        {"a\xE0\x9F\xBF", 1},                              // overlong
        {"a\xF0\x8F\xBF\xBF", 1},                          // overlong
        {"a\xED\xA0\x80", 1},                              // a UTF-16 surrogate
        {"a\xF4\x90\x80\x80", 1},                          // above U+10FFFF
        {"a\xF5\x80\x80\x80", 1},
        {"ab\xE6\x97", 2},  // cut off at the end
        {"a\x80", 1},       // a continuation byte alone
        {"a\xC3x", 1},      // a lead byte without its continuation
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::ValidUtf8PrefixLength(c.bytes), c.validPrefix) << c.bytes;
        EXPECT_EQ(platform::IsStrictUtf8(c.bytes), c.validPrefix == c.bytes.size()) << c.bytes;
    }
}

}  // namespace
