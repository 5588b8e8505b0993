#include "fendrik/core/occurrence_count.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <random>
#include <string>
#include <vector>

#include "tests/fendrik/every_search_path.h"

namespace {

struct Counted {
    int count;
    int first;
    bool operator==(const Counted&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Counted& c) {
    return out << "{count " << c.count << ", first " << c.first << "}";
}

Counted Count(const QByteArray& data, const QByteArray& keyword, int length) {
    int first = -2;
    const int count = CountOccurrences(data.constData(), keyword.constData(), length, first);
    return {count, first};
}

Counted Count(const QByteArray& data, const QByteArray& keyword) {
    return Count(data, keyword, static_cast<int>(data.size()));
}

// The walk exactly as described: compare at off; on a match jump over it, otherwise
// step by the length the byte at off announces.
Counted ReferenceCount(const std::string& data, const std::string& keyword) {
    const int len = static_cast<int>(keyword.size());
    const int length = static_cast<int>(data.size());
    Counted result{0, -1};
    int off = 0;
    while (off <= length - len) {
        if (data.compare(static_cast<std::size_t>(off), keyword.size(), keyword) == 0) {
            ++result.count;
            if (result.first < 0) result.first = off;
            off += len;
            continue;
        }
        const auto b = static_cast<unsigned char>(data[static_cast<std::size_t>(off)]);
        if (b >= 0xC2 && b <= 0xDF)
            off += 2;
        else if (b >= 0xE0 && b <= 0xEF)
            off += 3;
        else if (b >= 0xF0 && b <= 0xF7)
            off += 4;
        else if (b >= 0xF8 && b <= 0xFB)
            off += 5;
        else if (b >= 0xFC && b <= 0xFD)
            off += 6;
        else
            off += 1;
    }
    return result;
}

class EverySearchPath : public ForcedSearchPath {};
RUN_ON_EVERY_SEARCH_PATH(CountOccurrences, EverySearchPath);

TEST_P(EverySearchPath, CountsAtCharacterStartsWithoutOverlap) {
    struct Case {
        QByteArray data;
        QByteArray keyword;
        Counted expected;
    };
    // clang-format off
    const Case cases[] = {
        {"AAAAA", "AA", {2, 0}},
        {"ABABA", "ABA", {1, 0}},
        {"AAA", "AA", {1, 0}},
        {"XABAB", "AB", {2, 1}},
        {"NOTES/REPORT.PDF", ".PDF", {1, 12}},  // ends at the last byte
        {"PDF", "PDF", {1, 0}},
        {"PD", "PDF", {0, -1}},                  // keyword longer than the data
        {"", "A", {0, -1}},
        {"ABC", "D", {0, -1}},
        // あい is E3 81 82 E3 81 84: bytes inside a character never start a match.
        {"\xE3\x81\x82\xE3\x81\x84", "\x82\xE3", {0, -1}},
        {"\xE3\x81\x82\xE3\x81\x84", "\xE3\x81\x84", {1, 3}},
        // A lead byte takes in the bytes after it, whatever they are.
        {"\xE3" "ABC", "AB", {0, -1}},
        {"\xE3" "ABC", "C", {1, 3}},
        {"\xC3" "AB", "B", {1, 2}},
        {"\xC3" "AB", "A", {0, -1}},
        {"\xF0" "ABCD", "D", {1, 4}},
        {"\xF0" "ABCD", "C", {0, -1}},
        {"\xF8" "ABCDE", "E", {1, 5}},
        {"\xF8" "ABCDE", "D", {0, -1}},
        {"\xFC" "ABCDEX", "X", {1, 6}},
        {"\xFC" "ABCDEX", "E", {0, -1}},
        // Bytes that cannot lead a character step by one.
        {"\xFE" "A", "A", {1, 1}},
        {"\xFF" "A", "A", {1, 1}},
        {"\xC1" "A", "A", {1, 1}},
        {"\x80\xBF" "A", "A", {1, 2}},
        // A lead byte cut off at the end: its last possible start is still tried.
        {"AB\xE3", "\xE3", {1, 2}},
        // After a match the walk goes on right after it, even inside a character.
        {"A\xE3Q\xE3QB", "\xE3Q", {2, 1}},
        {"Z\xE3\x81\x82\x81\x82", "\x81\x82", {1, 4}},
        {"ZZ\xE3\x81\x82\x82", "\x82", {1, 5}},
        {"ZZ\xE3\x81\x82\x82", "ZZ\xE3\x81", {1, 0}},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(Count(c.data, c.keyword), c.expected)
            << c.data.toHex().constData() << " / " << c.keyword.constData();
}

TEST_P(EverySearchPath, ReadsNothingAtOrPastTheGivenLength) {
    EXPECT_EQ(Count("ABCD", "CD", 3), (Counted{0, -1}));
    EXPECT_EQ(Count("ABCD", "BC", 3), (Counted{1, 1}));
    EXPECT_EQ(Count("ABCD", "A", 0), (Counted{0, -1}));
    EXPECT_EQ(Count("ABCD", "A", -4), (Counted{0, -1}));
}

TEST_P(EverySearchPath, FindsNothingForAnEmptyKeyword) {
    EXPECT_EQ(Count("ABC", ""), (Counted{0, -1}));
}

// Random data over a small alphabet rich in lead bytes, continuation bytes and
// repeats, so that candidates inside characters and overlapping ones are common;
// lengths reach past the widths that block-wise searching handles at once.
TEST_P(EverySearchPath, AgreesWithTheWalkOnRandomData) {
    // clang-format off
    const std::string alphabet[] = {"A", "B", "AB", " ", "\xC3\x89", "\xE3\x81\x8B", "\xE3",
                                    "\x81", "\xCE\x91", "\xF0\x9F\x98\x80", "\xFC", "\xF8",
                                    "\xFF", "\xC1", "BA", "\x8B"};
    // clang-format on
    std::mt19937 random(20240601);
    for (int round = 0; round < 3000; ++round) {
        std::string data;
        const int pieces = static_cast<int>(random() % (round % 10 == 0 ? 400 : 60));
        const int span = round % 3 == 0 ? 4 : 16;  // fewer kinds of pieces: more repeats
        for (int i = 0; i < pieces; ++i) data += alphabet[random() % span];
        std::string keyword;
        if (!data.empty() && random() % 4 != 0) {
            const std::size_t at = random() % data.size();
            keyword = data.substr(at, 1 + random() % 6);
        } else {
            const int parts = 1 + static_cast<int>(random() % 3);
            for (int i = 0; i < parts; ++i) keyword += alphabet[random() % span];
        }
        const QByteArray bytes(data.data(), static_cast<qsizetype>(data.size()));
        const QByteArray key(keyword.data(), static_cast<qsizetype>(keyword.size()));
        const Counted expected = ReferenceCount(data, keyword);
        ASSERT_EQ(Count(bytes, key), expected)
            << "data " << bytes.toHex().constData() << " keyword " << key.toHex().constData();
        ASSERT_EQ(KeywordMatcher(key).Occurs(bytes.constData(), static_cast<int>(bytes.size())),
                  expected.count > 0)
            << "data " << bytes.toHex().constData() << " keyword " << key.toHex().constData();
    }
}

TEST_P(EverySearchPath, AgreesWithTheWalkOnLongMixedText) {
    std::string text;
    std::mt19937 random(7);
    // clang-format off
    const std::string words[] = {"REPORT ", "QUARTER ", "M\xC3\x9C" "NCHEN ", "\xCE\x91\xCE\x98\xCE\x97\xCE\x9D\xCE\x91 ",
                                 "\xE3\x81\x8B\xE3\x81\xAA ", "\xE6\x97\xA5\xE6\x9C\xAC ", "X", "XX"};
    // clang-format on
    while (text.size() < 200000) text += words[random() % 8];
    const std::string keywords[] = {
        "REPORT",       "X",        "XX",        "T Q", "\xC3\x9C", "\x9C",
        "\xE3\x81\xAA", "\x81\xAA", "\xCE\x91 ", "ZZZ", "N "};
    for (const std::string& keyword : keywords) {
        const QByteArray key(keyword.data(), static_cast<qsizetype>(keyword.size()));
        EXPECT_EQ(Count(QByteArray(text.data(), static_cast<qsizetype>(text.size())), key),
                  ReferenceCount(text, keyword))
            << key.toHex().constData();
    }
}

TEST_P(EverySearchPath, AMatcherCanBeReusedForManyRecords) {
    const KeywordMatcher matcher(QByteArray("AB"));
    int first = -2;
    EXPECT_EQ(matcher.Count("xxAB", 4, first), 1);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(matcher.Count("ABAB", 4, first), 2);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(matcher.Count("xx", 2, first), 0);
    EXPECT_EQ(first, -1);
    EXPECT_TRUE(matcher.Occurs("xxAB", 4));
    EXPECT_FALSE(matcher.Occurs("xxAB", 3));
    EXPECT_FALSE(
        matcher.Occurs("\xE3"
                       "AB",
                       3));  // inside a character
}

}  // namespace
