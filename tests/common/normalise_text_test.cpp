#include <gtest/gtest.h>

#include <string>

#include "common/normalise_text.h"

namespace {

std::string Normalise(std::string s) {
    const int n = NormaliseText(s.data(), static_cast<int>(s.size()));
    s.resize(static_cast<std::size_t>(n));
    return s;
}

struct Case {
    std::string in;
    std::string expected;
};

TEST(NormaliseText, ByteCases) {
    using namespace std::string_literals;
    const Case cases[] = {
        {"  a  b  ", "a b "},
        {" \t\r\n ", ""},
        {"a \xFF b", "a b"},
        {"a\t\t\r\nb\n", "a b "},
        {"\xEF\xBC\xA1\xEF\xBD\x82\xEF\xBC\x93", "Ab3"},               // U+FF21 U+FF42 U+FF13
        {"\xEF\xBC\x90\xEF\xBC\x99\xEF\xBC\xBA\xEF\xBD\x81\xEF\xBD\x9A", "09Zaz"},
        {"\xEF\xBC\xA0\xE3\x80\x80", "\xEF\xBC\xA0\xE3\x80\x80"},      // U+FF20, U+3000 stay
        {"\xEF\xBC\x8F\xEF\xBD\x9B\xEF\xBD\x80", "\xEF\xBC\x8F\xEF\xBD\x9B\xEF\xBD\x80"},
        {"a\x00\x01\x0B\x0C\x1F" "b"s, "a\x00\x01\x0B\x0C\x1F" "b"s},  // controls copied
        {"\xC2\xA0x", "\xC2\xA0x"},                                    // no-break space stays
        {"\xC3 \tz", "\xC3 z"},      // C3 takes in the blank; the tab after it is dropped
        {"a \x80 b", "a b"},         // a dropped byte does not split a run of white space
        {"\x80\x81 a", "a"},
        {"x\xE3\x81", "x\xE3\x81"},  // cut-off final sequence
        {"x  \xEF\xBC", "x \xEF\xBC"},
        {"abcdefgh ijklmnop\tqrstuvwx", "abcdefgh ijklmnop qrstuvwx"},
    };
    for (const auto& c : cases) EXPECT_EQ(Normalise(c.in), c.expected) << c.in;
}

TEST(NormaliseText, LengthZeroOrLessTouchesNothing) {
    char buffer[] = "  a";
    EXPECT_EQ(NormaliseText(buffer, 0), 0);
    EXPECT_EQ(NormaliseText(buffer, -1), 0);
    EXPECT_STREQ(buffer, "  a");
}

TEST(NormaliseText, NothingPastTheLengthIsTouched) {
    std::string s = "a  b  c  d";
    EXPECT_EQ(NormaliseText(s.data(), 4), 3);
    EXPECT_EQ(s.substr(0, 3), "a b");
    EXPECT_EQ(s.substr(4), "  c  d");
}

TEST(NormaliseText, OnlyTheFirstFiveMillionBytesAreExamined) {
    constexpr int kBound = 5'000'000;
    std::string s(kBound + 10, 'x');
    s[10] = ' ';
    s[11] = ' ';  // one blank dropped before the bound
    s[kBound + 5] = ' ';
    const int n = NormaliseText(s.data(), static_cast<int>(s.size()));
    EXPECT_EQ(n, kBound - 1);
}

}  // namespace
