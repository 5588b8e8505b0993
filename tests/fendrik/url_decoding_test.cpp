#include "fendrik/core/url_decoding.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

namespace {

QByteArray Decoded(QByteArray bytes) {
    UrlDecode(bytes.data());
    return QByteArray(bytes.constData());  // up to the first NUL, as the caller reads it
}

TEST(UrlDecode, DecodesEscapesAndPlusSigns) {
    struct Case {
        QByteArray in;
        QByteArray out;
    };
    const Case cases[] = {
        {"%41", "A"},
        {"%e3%81%82", "\xE3\x81\x82"},
        {"%E3", "\xE3"},
        {"%G0", QByteArray()},  // G counts as 16: 16 * 16 modulo 256 is 0, a NUL ends the text
        {"x%G0y", "x"},
        {"%25", "%"},
        {"%2541", "%41"},  // the decoded "%" is not decoded again
        {"%2B", "+"},
        {"a+b", "a b"},
        {"%2b+", "+ "},
        {"ab%00cd", "ab"},
        {"", ""},
        {"plain/path.html", "plain/path.html"},
        {"KEYWORD=a%26b&x=1", "KEYWORD=a&b&x=1"},
    };
    for (const Case& c : cases) EXPECT_EQ(Decoded(c.in), c.out) << c.in.constData();
}

TEST(UrlDecode, KeepsAPercentSignCutOffByTheEnd) {
    EXPECT_EQ(Decoded("%"), "%");
    EXPECT_EQ(Decoded("%4"), "%4");
    EXPECT_EQ(Decoded("abc%4"), "abc%4");
    EXPECT_EQ(Decoded("a+%"), "a %");
    EXPECT_EQ(Decoded("%+"), "% ");
}

TEST(UrlDecode, NeverReadsPastTheTerminatingNul) {
    // "%4" then NUL, then bytes that must stay untouched and unread.
    char buffer[] = {'%', '4', '\0', '4', '1', 'Z', '\0'};
    UrlDecode(buffer);
    EXPECT_STREQ(buffer, "%4");
    EXPECT_EQ(buffer[3], '4');
    EXPECT_EQ(buffer[4], '1');
    EXPECT_EQ(buffer[5], 'Z');
}

TEST(HexPairToByte, ConvertsEachCharacterWithoutChecking) {
    struct Case {
        char first, second;
        int expected;
    };
    // clang-format off
    const Case cases[] = {
        {'4', '1', 0x41}, {'e', '3', 0xE3}, {'E', '3', 0xE3}, {'f', 'F', 0xFF}, {'0', '0', 0x00},
        {'G', '0', 0x00},  // 16 * 16 modulo 256
        {'0', 'G', 0x10},  // a letter beyond F still counts as (c & 0xDF) - 55
        {'2', '5', 0x25}, {'2', 'b', 0x2B},
        {'\x80', '0', 0x00},  // a byte from 0x80 up counts as a digit: (0x80 - 0x30) * 16
        {'0', '\xFF', 0xCF},  // 0xFF - 0x30
        {'!', '0', 0x10},     // '!' - 0x30 is -15: -240 modulo 256
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(HexPairToByte(c.first, c.second), c.expected) << c.first << c.second;
}

TEST(DecodeNavigationUrl, GivesTheTypedCharactersBack) {
    const QString url = QStringLiteral(
        "file:///opt/fendrik/page/index.html?COM=SEARCH&KEYWORD=%E3%81%82+caf%C3%A9+1%2B1");
    EXPECT_EQ(
        DecodeNavigationUrl(url),
        QString::fromUtf8("file:///opt/fendrik/page/index.html?COM=SEARCH&KEYWORD=あ café 1+1"));
}

TEST(DecodeNavigationUrl, KeepsUnescapedNonAsciiAndReplacesInvalidBytes) {
    EXPECT_EQ(DecodeNavigationUrl(QString::fromUtf8("/dökümanlar/x?a=%FFb")),
              QString::fromUtf8("/dökümanlar/x?a=\uFFFDb"));
    EXPECT_EQ(DecodeNavigationUrl(QStringLiteral("a=b%00c=d")), QStringLiteral("a=b"));
    EXPECT_EQ(DecodeNavigationUrl(QString()), QString());
}

TEST(GetUrlParam, FindsTheFirstOccurrenceAnywhere) {
    struct Case {
        const char* name;
        const char* url;
        const char* expected;
    };
    const Case cases[] = {
        {"COM", "index.html?COM=SEARCH&KEYWORD=abc", "SEARCH"},
        {"KEYWORD", "index.html?COM=SEARCH&KEYWORD=abc", "abc"},
        {"KEYWORD", "index.html?COM=SEARCH&KEYWORD=", ""},
        {"sort", "index.html?sort=2", "2"},
        {"page", "index.html?xpage=7&page=3", "7"},  // matches inside a longer name
        {"page", "/home/page=x/index.html?page=3", "x/index.html?page=3"},  // in the folder part
        {"COM", "index.html?com=SEARCH", ""},                               // case-sensitive
        {"NUM", "main.html?COM=OPEN&NUM=12&x", "12"},
        {"NUM", "main.html?COM=OPEN", ""},
        {"KEYWORD", "index.html?KEYWORD=a&b&COM=SEARCH", "a"},
        {"KEYWORD", "KEYWORD==x", "=x"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetUrlParam(QString::fromUtf8(c.name), QString::fromUtf8(c.url)),
                  QString::fromUtf8(c.expected))
            << c.name << " in " << c.url;
    }
}

}  // namespace
