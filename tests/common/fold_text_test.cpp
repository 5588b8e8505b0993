/*
 * Checks FoldText against a mapping table written out here: every BMP character is encoded, folded
 * and compared. Byte cases then cover malformed and cut-off UTF-8, lengths of zero or less, and
 * the five-million-byte bound. A last test folds text that NormaliseText has already processed.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "common/fold_text.h"
#include "common/normalise_text.h"

namespace {

// Encodes one code point in one to three bytes, with no four-byte branch, so only values up to
// U+FFFF are meant; U+30A2 gives E3 82 A2.
std::string Utf8(char32_t cp) {
    std::string s;
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else if (cp < 0x800) {
        s += static_cast<char>(0xC0 | (cp >> 6));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        s += static_cast<char>(0xE0 | (cp >> 12));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return s;
}

// Works on a copy and trims it to the length FoldText returns, since dropped bytes shorten the
// text: the eight-byte dropped-lead-byte case comes back as "AZ".
std::string Fold(std::string s) {
    const int n = FoldText(s.data(), static_cast<int>(s.size()));
    s.resize(static_cast<std::size_t>(n));
    return s;
}

// The mapping table, written out independently of the implementation.
std::map<char32_t, char32_t> ExpectedMappings() {
    // ASCII letters and 0xE0..0xFF move down by 0x20, each odd code point in the three stepped
    // runs maps to the even one before it, 0x3B1..0x3C9 move down by 0x20, and 0x30A1..0x30F6 move
    // down by 0x60, so U+30A2 becomes U+3042.
    std::map<char32_t, char32_t> m;
    for (char32_t c = 0x61; c <= 0x7A; ++c) m[c] = c - 0x20;
    for (char32_t c = 0xE0; c <= 0xFF; ++c) m[c] = c - 0x20;
    for (char32_t c = 0x101; c <= 0x137; c += 2) m[c] = c - 1;
    for (char32_t c = 0x13A; c <= 0x148; c += 2) m[c] = c - 1;
    for (char32_t c = 0x14B; c <= 0x177; c += 2) m[c] = c - 1;
    for (char32_t c : {0x17A, 0x17C, 0x17E, 0x219, 0x21B}) m[c] = c - 1;
    for (char32_t c = 0x3B1; c <= 0x3C9; ++c) m[c] = c - 0x20;
    for (char32_t c = 0x30A1; c <= 0x30F6; ++c) m[c] = c - 0x60;
    return m;
}

// The ranges add up as 26 + 32 + 28 + 8 + 23 + 5 + 25 + 86 = 233.
TEST(FoldText, MappingTableHas233Entries) { EXPECT_EQ(ExpectedMappings().size(), 233u); }

TEST(FoldText, EveryBmpCharacterFoldsExactlyAsTheTableSays) {
    const auto mappings = ExpectedMappings();
    int changed = 0;
    // Surrogates are skipped because they are not characters. ASSERT stops at the first mismatch,
    // and the final count of 233 shows that only the table's entries change.
    for (char32_t cp = 0; cp <= 0xFFFF; ++cp) {
        if (cp >= 0xD800 && cp <= 0xDFFF) continue;  // not characters
        const std::string in = Utf8(cp);
        const std::string out = Fold(in);
        ASSERT_EQ(out.size(), in.size()) << std::hex << "U+" << static_cast<unsigned>(cp);
        const auto it = mappings.find(cp);
        const std::string expected = it == mappings.end() ? in : Utf8(it->second);
        ASSERT_EQ(out, expected) << std::hex << "U+" << static_cast<unsigned>(cp);
        if (out != in) ++changed;
    }
    EXPECT_EQ(changed, 233);
}

struct ByteCase {
    std::string in;
    std::string expected;
};

TEST(FoldText, ByteCases) {
    // Besides plain cases, the values just outside each range (U+0138, U+0149, U+017F, U+03CA,
    // U+30A0, U+30F7) must stay as they are, while U+00F7 and U+00FF fold because they lie in
    // 0xE0..0xFF.
    const ByteCase cases[] = {
        {"abc xyz", "ABC XYZ"},
        {"0-9 ABC !?", "0-9 ABC !?"},
        {Utf8(0xF7), Utf8(0xD7)},
        {Utf8(0xFF), Utf8(0xDF)},
        {Utf8(0x131), Utf8(0x130)},
        {Utf8(0x140), Utf8(0x13F)},
        {Utf8(0x3C2), Utf8(0x3A2)},
        {Utf8(0x30F6), Utf8(0x3096)},
        {Utf8(0x138), Utf8(0x138)},
        {Utf8(0x149), Utf8(0x149)},
        {Utf8(0x17F), Utf8(0x17F)},
        {Utf8(0x3CA), Utf8(0x3CA)},
        {Utf8(0x30A0), Utf8(0x30A0)},
        {Utf8(0x30F7), Utf8(0x30F7)},
        {Utf8(0x30FA), Utf8(0x30FA)},
        {Utf8(0x30FC), Utf8(0x30FC)},
        // C3 takes in the "a" after it: no fold; the byte after that is a lead byte again.
        {"\xC3" "ab", "\xC3" "aB"},
        // Dropped lead bytes.
        {"a\x80\xBF\xC0\xC1\xFE\xFFz", "AZ"},
        // A three-byte overlong "a" stays; a two-byte overlong is dropped byte by byte.
        {"\xE0\x81\xA1", "\xE0\x81\xA1"},
        {"\xC1\xA1" "a", "A"},
        // Cut-off final sequences are kept unchanged.
        {"a\xE3", "A\xE3"},
        {"a\xE3\x81", "A\xE3\x81"},
        {"\xF0\x9F\x98", "\xF0\x9F\x98"},
        // Four- to six-byte sequences stay unchanged, and take in what follows.
        {"\xF0\x9F\x98\x80" "a", "\xF0\x9F\x98\x80" "A"},
        {"\xF8" "abcd" "e", "\xF8" "abcd" "E"},
        {"\xFC" "abcde" "f", "\xFC" "abcde" "F"},
        // Long ASCII runs mixed with other text (the eight-byte path).
        {"the quick brown fox " + Utf8(0x30A2) + " jumps over", "THE QUICK BROWN FOX " + Utf8(0x3042) + " JUMPS OVER"},
        {"`az{@AZ[", "`AZ{@AZ["},
    };
    for (const auto& c : cases) EXPECT_EQ(Fold(c.in), c.expected) << c.in;
}

// A length of zero or below returns 0 and leaves the buffer as it was.
TEST(FoldText, LengthZeroOrLessTouchesNothing) {
    char buffer[] = "abc";
    EXPECT_EQ(FoldText(buffer, 0), 0);
    EXPECT_EQ(FoldText(buffer, -3), 0);
    EXPECT_STREQ(buffer, "abc");
}

TEST(FoldText, NothingAtOrPastTheLengthIsTouched) {
    std::string s = "abcdefghijklmnopqrstu";
    EXPECT_EQ(FoldText(s.data(), 10), 10);
    EXPECT_EQ(s, "ABCDEFGHIJklmnopqrstu");
    // The sequence starts at byte 1, so a length of 3 holds only two of its bytes; those bytes are
    // kept as a cut-off sequence, and FoldText still returns 3.
    std::string cut = "x\xE3\x82\xA2yz";  // length 3 cuts the katakana after two bytes
    EXPECT_EQ(FoldText(cut.data(), 3), 3);
    EXPECT_EQ(cut, "X\xE3\x82\xA2yz");
}

TEST(FoldText, OnlyTheFirstFiveMillionBytesAreExamined) {
    // The katakana fills bytes kBound-1 to kBound+1. It begins below the bound, so it is folded
    // whole, and the returned length kBound+2 ends with it; later bytes, the stray 0x80 included,
    // are left untouched.
    constexpr int kBound = 5'000'000;
    std::string s(kBound + 100, 'a');
    // A katakana that begins just below the bound is folded whole.
    s.replace(kBound - 1, 3, "\xE3\x82\xA2");
    s[kBound + 50] = '\x80';  // past the bound: not dropped, not counted
    const int n = FoldText(s.data(), static_cast<int>(s.size()));
    EXPECT_EQ(n, kBound + 2);
    // Two folded 'A's, then E3 81 82, the UTF-8 of U+3042.
    EXPECT_EQ(s.substr(kBound - 3, 5), "AA\xE3\x81\x82");
    EXPECT_EQ(s[kBound + 2], 'a');
    EXPECT_EQ(s[kBound + 50], '\x80');
}

TEST(FoldText, FoldingNormalisedTextKeepsItsLength) {
    // A fixed seed keeps the 20000 random rounds the same on every run, and a failing assertion
    // names its round.
    std::mt19937 random(20261212);
    std::uniform_int_distribution<int> byte(0, 255), size(0, 300);
    for (int round = 0; round < 20000; ++round) {
        std::vector<char> text(static_cast<std::size_t>(size(random)));
        for (char& c : text) c = static_cast<char>(byte(random));
        const int n = NormaliseText(text.data(), static_cast<int>(text.size()));
        ASSERT_EQ(FoldText(text.data(), n), n) << "round " << round;
    }
}

}  // namespace
