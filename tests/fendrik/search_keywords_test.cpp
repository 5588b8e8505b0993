/*
 * Table tests for two keyword helpers: SplitSearchWords breaks a search text into words at blanks
 * and U+3000 ideographic spaces and yields no empty words, and FoldKeyword maps a keyword's UTF-8
 * bytes to the folded form the stored text uses.
 */
#include "fendrik/core/search_keywords.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace {

// A tab is dropped where a word would begin but kept at a word's end, as the two tab cases show; a
// repeated word is kept both times.
TEST(SplitSearchWords, SplitsAtBlanksAndIdeographicSpaces) {
    struct Case {
        QString text;
        QStringList words;
    };
    // clang-format off
    const Case cases[] = {
        {"abc  def", {"abc", "def"}},
        {u"abc\u3000\u3000def"_s, {"abc", "def"}},
        {u"\u3000abc"_s, {"abc"}},
        {u"abc \u3000"_s, {"abc"}},
        {u"\u3000"_s, {}},
        {u"  \u3000  "_s, {}},
        {"abc \tdef", {"abc", "def"}},
        {"abc\t def", {"abc\t", "def"}},
        {"ab\x01" "cd ef", {"ab\x01" "cd", "ef"}},
        {"   ", {}},
        {"", {}},
        {"one", {"one"}},
        {u"a\u3000b c"_s, {"a", "b", "c"}},
        {u"a \u3000 b"_s, {"a", "b"}},
        {"abc abc", {"abc", "abc"}},
        {u"日本\u3000語"_s, {u"日本"_s, u"語"_s}},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(SplitSearchWords(c.text), c.words) << c.text.toStdString();
}

TEST(FoldKeyword, FoldsLikeTheStoredText) {
    struct Case {
        const char* keyword;
        const char* folded;
    };
    const Case cases[] = {
        {"abc", "ABC"},
        {"Report.PDF", "REPORT.PDF"},
        {"caf\xC3\xA9", "CAF\xC3\x89"},                            // é to É
        {"\xCE\xB1\xCF\x89", "\xCE\x91\xCE\xA9"},                  // αω to ΑΩ
        {"\xE3\x82\xAB\xE3\x83\x8A", "\xE3\x81\x8B\xE3\x81\xAA"},  // カナ to かな
        {"\xEF\xBD\x81\xEF\xBC\x91", "\xEF\xBD\x81\xEF\xBC\x91"},  // full-width ａ１ unchanged
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FoldKeyword(c.keyword), QByteArray(c.folded)) << c.keyword;
}

// The keyword is read only up to its first zero byte, so of the five bytes "ab\0cd" just "AB" is
// folded.
TEST(FoldKeyword, StopsAtTheFirstNul) {
    EXPECT_EQ(FoldKeyword(QByteArray("ab\0cd", 5)), QByteArray("AB"));
}

}  // namespace
