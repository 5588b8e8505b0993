// The result page's byte scans: file names cut from paths, keyword highlights in names
// and snippets, the scans' limits (counted before escaping), and the snippet's start.
#include "fendrik/core/highlight_scan.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>

#include "tests/fendrik/page_test_support.h"

using page_testing::Fold;

namespace {

std::vector<QByteArray> Keywords(std::initializer_list<const char*> typed) {
    std::vector<QByteArray> keywords;
    for (const char* word : typed) keywords.push_back(Fold(word));
    return keywords;
}

QByteArray Scan(ScanKind kind, const QByteArray& text, const std::vector<QByteArray>& keywords,
                int start = 0) {
    QByteArray unfolded = text;
    const QByteArray folded = Fold(text);
    return HighlightScan(kind, folded.constData(), unfolded.data(), start, int(text.size()),
                         keywords);
}

QByteArray Mark(const QByteArray& bytes) { return "<span class=\"keyword\">" + bytes + "</span>"; }

TEST(ExtractFileNameUtf8, CutsAfterTheLastSlashThatBeginsACharacter) {
    const struct {
        QByteArray path;
        QByteArray name;
    } cases[] = {
        {"/home/u/ABC.txt", "ABC.txt"},
        {"memo.txt", "memo.txt"},
        {"/home/u/docs/", ""},
        {"/", ""},
        {"", ""},
        {"/d/\xE6\x96\x87.txt", "\xE6\x96\x87.txt"},
        {"/d/a\xE3/b", "a\xE3/b"},  // the "/" is inside a three-byte character
        {QByteArray("/d/ab\0cd", 8), "ab"},
    };
    for (const auto& c : cases) {
        char out[64];
        EXPECT_EQ(ExtractFileNameUtf8(out, c.path.constData(), int(c.path.size())), 1);
        EXPECT_EQ(QByteArray(out), c.name) << c.path.toStdString();
    }
}

TEST(HighlightScan, FirstKeywordInListOrderWinsAndNoKeywordIsTriedInsideAMatch) {
    EXPECT_EQ(Scan(ScanKind::Name, "ABC.txt", Keywords({"AB", "BC"})), Mark("AB") + "C.txt");
    EXPECT_EQ(Scan(ScanKind::Name, "AB", Keywords({"A", "AB"})), Mark("A") + "B");
}

TEST(HighlightScan, ShowsTheMatchInTheDocumentsOwnCaseAndScript) {
    EXPECT_EQ(Scan(ScanKind::Name, "aBc.doc", Keywords({"abc"})), Mark("aBc") + ".doc");
    const QByteArray katakana = "\xE3\x82\xAB\xE3\x83\x8A";  // "kana" in katakana
    const QByteArray hiragana = "\xE3\x81\x8B\xE3\x81\xAA";  // the same in hiragana
    const auto typedInKatakana = Keywords({"\xE3\x82\xAB\xE3\x83\x8A"});
    EXPECT_EQ(Scan(ScanKind::Path, "/d/" + hiragana + ".txt", typedInKatakana),
              "/d/" + Mark(hiragana) + ".txt");
    EXPECT_EQ(Scan(ScanKind::Snippet, "x " + katakana, typedInKatakana), "x " + Mark(katakana));
}

TEST(HighlightScan, KeywordMustEndWithinTheScannedBytes) {
    QByteArray unfolded = "xxABCD";
    const QByteArray folded = unfolded;
    EXPECT_EQ(HighlightScan(ScanKind::Snippet, folded.constData(), unfolded.data(), 0, 3,
                            Keywords({"AB"})),
              "xxA");
}

TEST(HighlightScan, SnippetTurnsAngleBracketsIntoBlanksAndEscapesTheRest) {
    EXPECT_EQ(Scan(ScanKind::Snippet, "a<b>&\"c\" <x>", Keywords({"<X>"})),
              "a b &amp;&quot;c&quot; " + Mark("&lt;x&gt;"));
    EXPECT_EQ(Scan(ScanKind::Name, "<script>&.txt", Keywords({"txt"})),
              "&lt;script&gt;&amp;." + Mark("txt"));
}

TEST(HighlightScan, PlainSnippetHoldsItsStartAndTheHundredAndFiftyOneBytesAfterIt) {
    const QByteArray text(400, 'x');
    EXPECT_EQ(Scan(ScanKind::Snippet, text, Keywords({"q"})), QByteArray(152, 'x'));
    EXPECT_EQ(Scan(ScanKind::Snippet, text, Keywords({"q"}), 300), QByteArray(100, 'x'));
}

TEST(HighlightScan, SnippetEndsWithTheWholeCharacterOrMatchThatStoppedIt) {
    // 150 ASCII bytes, then a three-byte character whose first byte is byte 150.
    const QByteArray text = QByteArray(150, 'x') + "\xE6\x96\x87" + "yyy";
    EXPECT_EQ(Scan(ScanKind::Snippet, text, Keywords({"q"})),
              QByteArray(150, 'x') + "\xE6\x96\x87");
    const QByteArray withMatch = QByteArray(149, 'x') + "keyword" + "yyy";
    EXPECT_EQ(Scan(ScanKind::Snippet, withMatch, Keywords({"keyword"})),
              QByteArray(149, 'x') + Mark("keyword"));
}

// The name scan stops once its output passes 800 bytes, right after a highlight; the
// count is taken before escaping, so "&" between highlights stops it at the same match.
TEST(HighlightScan, NameLimitCountsUnescapedBytes) {
    QByteArray plain, ampersands;
    for (int i = 0; i < 100; ++i) {
        plain += "ab";
        ampersands += "a&";
    }
    const QByteArray plainOut = Scan(ScanKind::Name, plain, Keywords({"a"}));
    const QByteArray ampersandOut = Scan(ScanKind::Name, ampersands, Keywords({"a"}));
    // 26 highlights of 30 bytes and 25 plain bytes make 805 > 800; 25 make 774.
    EXPECT_EQ(plainOut.count("<span"), 26);
    EXPECT_TRUE(plainOut.endsWith("</span>"));
    EXPECT_EQ(ampersandOut.count("<span"), 26);
    EXPECT_EQ(ampersandOut.count("&amp;"), 25);
    EXPECT_TRUE(ampersandOut.endsWith("</span>"));
}

TEST(HighlightScan, SnippetLimitCountsUnescapedBytes) {
    // Every unit is a highlight of 30 counted bytes: the 4,000-byte limit stops the scan
    // after the 134th, before the 150-byte limit would.
    EXPECT_EQ(Scan(ScanKind::Snippet, QByteArray(300, 'a'), Keywords({"a"})).count("<span"), 134);
    EXPECT_EQ(Scan(ScanKind::Snippet, QByteArray(300, '&'), Keywords({"&"})).count("<span"), 134);
}

TEST(HighlightScan, NameTailFollowsTheLastHighlightWhenTheEndIsReached) {
    EXPECT_EQ(Scan(ScanKind::Name, "memo-memo.txt", Keywords({"memo"})),
              Mark("memo") + "-" + Mark("memo") + ".txt");
    EXPECT_EQ(Scan(ScanKind::Name, "", Keywords({"memo"})), "");
}

TEST(SnippetStart, StartsAtTheFirstCharacterAfterFirstHitLessFifty) {
    const QByteArray ascii(300, 'x');
    const QByteArray kana = QByteArray("\xE3\x81\x82").repeated(100);
    const struct {
        const QByteArray& text;
        int firstHit;
        int start;
    } cases[] = {
        {ascii, -1, 0},    {ascii, 0, 0},
        {ascii, 49, 0},    {ascii, 50, 1},
        {ascii, 100, 51},  {kana, 60, 12},
        {kana, 59, 12},    {kana, 58, 9},
        {ascii, 349, 300}, {ascii, 2'000'000'000, 300},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SnippetStart(c.text.constData(), int(c.text.size()), c.firstHit), c.start)
            << c.firstHit;
    }
}

// What the result page relies on to read only near the snippet: a position judged a sure
// boundary from the five bytes before it is reached by the walk from the first byte, so
// walking on from it finds the same snippet start.
TEST(SnippetStart, SureBoundariesAreBoundariesOfTheWalkFromTheStart) {
    std::mt19937 random(7);
    const std::string alphabets[] = {
        std::string("ab\x80\xBF\xC3\xE3\xF0\xF8\xFC\xFE", 10),  // anything at all
        std::string("ab\xE3\x81\x82", 5),                       // mostly UTF-8
        std::string("\xFC\xFC\xFC\xF8"
                    "a",
                    5),  // long leads
    };
    for (const std::string& alphabet : alphabets) {
        for (int round = 0; round < 200; ++round) {
            std::string text(300, ' ');
            for (char& c : text) c = alphabet[random() % alphabet.size()];
            std::set<int> boundaries;
            for (int p = 0; p < int(text.size());
                 p += PageCharLength(static_cast<unsigned char>(text[p])))
                boundaries.insert(p);
            for (int q = 0; q < int(text.size()); ++q) {
                if (!IsSureBoundary(text.data(), q)) continue;
                ASSERT_TRUE(boundaries.count(q)) << "q " << q;
                for (int firstHit = q + 49; firstHit < q + 70; ++firstHit) {
                    ASSERT_EQ(SnippetStartFrom(text.data(), q, int(text.size()), firstHit),
                              SnippetStart(text.data(), int(text.size()), firstHit));
                }
            }
        }
    }
}

}  // namespace
