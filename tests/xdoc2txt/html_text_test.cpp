// HTML to text: markup, scripts and styles go, references are decoded, blocks end lines.
#include "xdoc2txt/html_text.h"

#include <gtest/gtest.h>

namespace {

std::string Text(const std::string& html, const std::string& charset = {}) {
    xdoc2txt::TextSink sink;
    xdoc2txt::HtmlToText(html, charset, sink);
    // Line ends and blanks at the very end are of no interest here.
    std::string text = sink.text();
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

}  // namespace

TEST(HtmlText, KeepsOnlyWhatAReaderSees) {
    struct Case {
        std::string html, text;
    } cases[] = {
        {"<p>one</p><p>two</p>", "one\ntwo"},
        {"a<b>b</b>c <i>d</i>", "abc d"},
        {"<script>x = '<p>no</p>';</script>yes", "yes"},
        {"<STYLE type=text/css>p { color: red }</STYLE>yes", "yes"},
        {"<!-- <p>no</p> -->yes", "yes"},
        {"<!DOCTYPE html><?xml-stylesheet x?>yes", "yes"},
        {"<a href=\"x>y\" title='a>b'>link</a>", "link"},
        {"<table><tr><td>a</td><td>b</td></tr><tr><td>c</td></tr></table>", "a b\nc"},
        {"line<br>next<br/>last", "line\nnext\nlast"},
        {"a  \n\t b", "a b"},
        {"<pre>one\ntwo</pre>", "one\ntwo"},
        {"1 < 2 & 3 > 2", "1 < 2 & 3 > 2"},
        {"<title>Title</title><body>Body</body>", "Title\nBody"},
        {"<p>cut off <b", "cut off"},
        {"<script>never closed", ""},
        {"<!-- never closed", ""},
        // Ruby: the words without the readings set over them, end tags or not.
        {"日本の<ruby>東京<rp>(</rp><rt>とうきょう</rt><rp>)</rp></ruby>都", "日本の東京都"},
        {"<ruby>漢<rt>かん</rt>字<rt>じ</rt></ruby>です", "漢字です"},
        {"<ruby>漢<rt>かん<rt>x</ruby>字", "漢字"},
        {"<rt>no end anywhere", "no end anywhere"},
    };
    for (const auto& c : cases) EXPECT_EQ(Text(c.html), c.text) << c.html;
}

TEST(HtmlText, DecodesCharacterReferences) {
    struct Case {
        std::string html, text;
    } cases[] = {
        {"caf&eacute; &amp; cr&#232;me &#xE8;", "café & crème è"},
        {"&lt;tag&gt; &quot;q&quot; &apos;", "<tag> \"q\" '"},
        {"a&nbsp;b", "a b"},
        {"&#150;&#x80;", "–€"},  // C1 numbers are read as windows-1252
        {"&#0;&#xD800;&#99999999;", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"&amp no semicolon &copy", "& no semicolon ©"},
        {"&unknown; &eacute &", "&unknown; &eacute &"},  // only a few names work without ";"
        {"&#x1F600;", "😀"},
    };
    for (const auto& c : cases) EXPECT_EQ(Text(c.html), c.text) << c.html;
}

TEST(HtmlText, HonoursTheDeclaredCharset) {
    std::string sjis = "\x93\xFA\x96\x7B";  // 日本
    EXPECT_EQ(Text("<meta charset=\"Shift_JIS\"><p>" + sjis + "</p>"), "日本");
    EXPECT_EQ(
        Text("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=shift_jis\">" + sjis),
        "日本");
    // A charset from outside (a mail header) wins over the page's own declaration.
    EXPECT_EQ(Text("<meta charset=\"utf-8\">caf\xE9", "iso-8859-1"), "café");
    // A page that claims UTF-16 but is stored in single bytes is detected instead.
    EXPECT_EQ(Text("<meta charset=\"utf-16\">caf\xC3\xA9"), "café");
    EXPECT_EQ(Text(std::string("\xFF\xFE<\0p\0>\0h\0i\0", 12)), "hi");
}

// A page declared UTF-8 that holds one stray byte is still read as UTF-8.
TEST(HtmlText, ReadsAPageDeclaredUtf8WithAStrayByte) {
    EXPECT_EQ(Text("<meta charset=\"utf-8\"><p>Gr\xC3\xB6\xC3\x9F"
                   "e: 12\xB5m</p>"),
              "Größe: 12m");
    EXPECT_EQ(Text("<p>Привет\x85</p>", "UTF-8"), "Привет");
}

TEST(HtmlText, FindsTheMetaCharset) {
    EXPECT_EQ(xdoc2txt::DeclaredHtmlCharset("<META CHARSET=euc-jp>"), "euc-jp");
    EXPECT_EQ(
        xdoc2txt::DeclaredHtmlCharset("<meta name=x><meta content='text/html;charset=koi8-r'>"),
        "koi8-r");
    EXPECT_EQ(xdoc2txt::DeclaredHtmlCharset("<p>charset=utf-8</p>"), "");
}

// A page in UTF-32 without a byte-order mark is told by its zero bytes, as UTF-16 is.
TEST(HtmlText, ReadsAPageInUtf32WithoutAByteOrderMark) {
    const std::string page = "<html><body><p>Quintessa caf\xE9</p></body></html>";
    std::string little, big;
    for (char c : page) {
        little += std::string(1, c) + std::string(3, '\0');
        big += std::string(3, '\0') + std::string(1, c);
    }
    EXPECT_EQ(Text(little), "Quintessa caf\xC3\xA9");
    EXPECT_EQ(Text(big), "Quintessa caf\xC3\xA9");
}
