// Named charsets convert through iconv; unknown ones are detected.
#include "xdoc2txt/charset_conversion.h"

#include <gtest/gtest.h>

#include "xdoc2txt/text_sink.h"

using xdoc2txt::DecodeText;
using xdoc2txt::DetectCharset;
using xdoc2txt::WithoutZeroPadding;

TEST(CharsetConversion, ConvertsDeclaredCharsetsWithTheirCommonAliases) {
    struct Case {
        std::string bytes, charset, utf8;
    } cases[] = {
        {"caf\xE9", "ISO-8859-1", "caf\xC3\xA9"},
        {"\x93quoted\x94", "latin1", "\xE2\x80\x9Cquoted\xE2\x80\x9D"},  // read as windows-1252
        {"\x93\xFA\x96\x7B", "Shift_JIS", "日本"},
        {"\x87\x40", "shift_jis", "①"},  // a CP932 extension
        {"\xC6\xFC\xCB\xDC", "EUC-JP", "日本"},
        {"\x1b$BF|K\\\x1b(B", "ISO-2022-JP", "日本"},
        {"\xD0\xD2\xC9\xD7\xC5\xD4", "KOI8-R", "привет"},
        {"\xEF\xF0\xE8", "windows-1251", "при"},
        {"\xC3\xA9", "UTF-8", "\xC3\xA9"},
        {"\xC3\xA9", "  \"utf8\" ", "\xC3\xA9"},
        {"caf\xE9", "no-such-charset", "caf\xC3\xA9"},  // unknown: detected instead
        {"Gr\xFC\xDF"
         "e aus K\xF6ln",
         "utf-8", "Grüße aus Köln"},  // labelled UTF-8 but none: detected
        {"a\x81"
         "b",
         "windows-1252", "ab"},  // a byte the code page lacks is skipped
        // JIS X 0213 characters that the Microsoft tables lack.
        {"\x93\xFA\x96\x7B\x88\x9E", "Shift_JIS", "日本剝"},
        {"\xC6\xFC\xCB\xDC\xFE\xE5", "EUC-JP", "日本鷗"},
        {"\x1b$BF|K\\\x1b$(Q~e\x1b(B", "ISO-2022-JP", "日本鷗"},
    };
    for (const auto& c : cases) EXPECT_EQ(DecodeText(c.bytes, c.charset), c.utf8) << c.charset;
}

TEST(CharsetConversion, DetectsUnicodeFormsAndCommonCodePages) {
    std::string japanese = "日本語の文書です。東京都の天気は晴れ、明日は雨でしょう。";
    struct Case {
        std::string bytes, charset;
    } cases[] = {
        {"\xEF\xBB\xBFplain", "UTF-8"},
        {"plain ascii", "UTF-8"},
        {"caf\xC3\xA9", "UTF-8"},
        {"caf\xC3\xA9 cr\xC3", "UTF-8"},  // a file cut inside its last character
        {"caf\xE9", "CP1252"},
        {std::string("\xFF\xFEh\0i\0", 6), "UTF-16LE"},
        {std::string("\xFE\xFF\0h\0i", 6), "UTF-16BE"},
        {std::string("h\0e\0l\0l\0o\0 \0w\0o\0r\0l\0d\0", 22), "UTF-16LE"},
        {std::string("\0h\0e\0l\0l\0o\0 \0w\0o\0r\0l\0d", 22), "UTF-16BE"},
        {"\x1b$BF|K\\\x1b(B text", "ISO-2022-JP"},
        {"\x1b$(Q~e\x1b(B text", "ISO-2022-JP-3"},
        {"\x1b$)C\x0eGQ19\x0f text", "ISO-2022-KR"},
        {std::string("\0\0\xFE\xFF\0\0\0h", 8), "UTF-32BE"},
        // UTF-32 without a mark: two zero bytes in every four.
        {std::string("h\0\0\0e\0\0\0l\0\0\0l\0\0\0o\0\0\0 \0\0\0\xE9\0\0\0", 28), "UTF-32LE"},
        {std::string("\0\0\0h\0\0\0e\0\0\0l\0\0\0l\0\0\0o\0\0\0 \0\0\0\xE9", 28), "UTF-32BE"},
        {std::string("\x2C\x67\0\0\xAC\x8A\0\0\x6E\x30\0\0\x87\x65\0\0", 16), "UTF-32LE"},
        {"Gr\xFC\xDF"
         "e aus M\xFCnchen, \xE7"
         "a va tr\xE8s bien, \xC6r\xF8sk\xF8"
         "bing.",
         "CP1252"},
    };
    for (const auto& c : cases) EXPECT_EQ(DetectCharset(c.bytes), c.charset) << c.bytes;
}

// UTF-8 text with one stray byte (a Latin-1 letter, a Windows-1252 dash, a character cut
// off in the middle), undeclared or declared, is read as UTF-8 and the stray byte dropped;
// a character beyond U+FFFF written as two surrogates in UTF-8 form is the one character,
// a lone half of such a pair is dropped.
TEST(CharsetConversion, ReadsUtf8WithAStrayByteAsUtf8) {
    struct Case {
        std::string bytes, text;
    } cases[] = {
        {"Gr\xC3\xB6\xC3\x9F"
         "e: 12 cm \xB1 1 mm",
         "Größe: 12 cm  1 mm"},
        {"Привет, Никита \x96 до встречи", "Привет, Никита  до встречи"},
        {"ゾルゲと尾崎\xE3\x81 (1941)", "ゾルゲと尾崎 (1941)"},
        {"Non pu\xC3\xB2 pagare: \xC2\xA3"
         "0.00\xA0",
         "Non può pagare: £0.00"},
        {"\xED\xA1\x82\xED\xBE\xB7野家の\x81牛丼", "𠮷野家の牛丼"},
        // Half a pair is no character; its neighbours stay whole.
        {"野家\xED\xA1\x82の牛丼 \xED\xBE\xB7x", "野家の牛丼 x"},
        {"野家\xED\xA1\x82\xED\xA1\x82\xED\xBE\xB7の牛丼", "野家𠮷の牛丼"},
        {"野家の牛丼\xED\xA1\x82", "野家の牛丼"},
    };
    for (const auto& c : cases) {
        for (std::string charset : {"", "utf-8"}) {
            xdoc2txt::TextSink sink;
            sink.Append(DecodeText(c.bytes, charset));
            EXPECT_EQ(sink.text(), c.text) << c.text << " declared as \"" << charset << '"';
        }
    }
}

// A short code-page text whose bytes happen to form UTF-8 characters among a few that do
// not keeps its code page when those characters are ones that text hardly ever holds:
// a capital and a curly quote of Windows-1252 make an IPA letter between capitals, a
// Cyrillic word in code page 866 a symbol from the supplements to mathematics.
TEST(CharsetConversion, ReadsACodePageTextThatFormsUnlikelyUtf8CharactersInItsCodePage) {
    struct Case {
        std::string bytes, text;
    } cases[] = {
        {"REN\xC9\x92S ANDR\xC9\x92S n\xE9"
         "e",
         "RENÉ’S ANDRÉ’S née"},
        {"\xA1\xEB\xAB\xA0 \xAE\xE2\xAB\xA8\xE7\xAD\xA0", "была отлична"},
        {"\xEB\xAB\xA0 \xAE\xE2\xAB\xA8\xE7\xAD\xA0\xEF", "ыла отличная"},
    };
    for (const auto& c : cases) EXPECT_EQ(DecodeText(c.bytes), c.text) << c.text;
}

TEST(CharsetConversion, DecodesUndeclaredTextWithoutItsByteOrderMark) {
    EXPECT_EQ(DecodeText(std::string("\xFF\xFEh\0i\0", 6)), "hi");
    EXPECT_EQ(DecodeText("\xEF\xBB\xBFhi"), "hi");
    EXPECT_EQ(DecodeText(std::string("\xFF\xFEh\0i\0", 6), "UTF-16"), "hi");
    EXPECT_EQ(DecodeText(""), "");
}

// Zero bytes that pad the start of a file are skipped; a UTF-16 or UTF-32 text behind
// them keeps its characters whole.
TEST(CharsetConversion, SkipsTheZeroBytesThatPadTheStartOfAText) {
    const std::string zeros(1024, '\0');
    EXPECT_EQ(DecodeText(WithoutZeroPadding(zeros + "plain text")), "plain text");
    EXPECT_EQ(DecodeText(
                  WithoutZeroPadding(zeros + std::string("\0h\0e\0l\0l\0o\0 \0w\0o\0r\0l\0d", 22))),
              "hello world");
    EXPECT_EQ(DecodeText(WithoutZeroPadding(
                  zeros + std::string("\0\0\0h\0\0\0e\0\0\0l\0\0\0l\0\0\0o", 20))),
              "hello");
    EXPECT_EQ(WithoutZeroPadding(zeros), zeros);
    EXPECT_EQ(WithoutZeroPadding(std::string("\0\0a", 3)), std::string("\0\0a", 3));
}
