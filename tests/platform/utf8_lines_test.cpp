/*
 * Tests the UTF-8 line splitter and the file helpers built on it. SplitUtf8Lines drops one leading
 * BOM and takes CR, LF and CRLF each as a line end. It returns an empty list when any ill-formed
 * sequence appears, even after good lines. LoadUtf8Lines throws FileOpenError for a missing file.
 * LoadUtf8LinesIfPresent reports Missing, Unreadable or Loaded instead of throwing. The writers
 * add a BOM and CRLF.
 */
#include <gtest/gtest.h>

#include "platform/utf8_lines.h"
#include "tests/support/test_files.h"

namespace {

using platform::SplitUtf8Lines;

// A final line end closes the last line without opening an empty one, so "\r\n" gives one empty
// line and "" gives none.
TEST(SplitUtf8Lines, LineEndsAndBom) {
    const struct {
        QByteArray in;
        QStringList expected;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\r\nb\rc\nd", {"a", "b", "c", "d"}},
        {"a\n\nb\r\n\r\n", {"a", "", "b", ""}},
        {"\r\n", {""}},
        {"a\n\r", {"a", ""}},  // LF then a lone CR: two line ends
        {"\xEF\xBB\xBF" "x\r\ny", {"x", "y"}},
        {"\xEF\xBB\xBF", {}},
        {"x\xEF\xBB\xBFy", {QString::fromUtf8("x\uFEFFy")}},  // a BOM inside is text
        {"\xE6\x97\xA5\xE6\x9C\xAC\r\n", {QString::fromUtf8("日本")}},
    };
    for (const auto& c : cases) EXPECT_EQ(SplitUtf8Lines(c.in), c.expected) << c.in.toStdString();
}

// Each bad sequence follows a valid first line, which shows that lines already read are thrown
// away too.
TEST(SplitUtf8Lines, AnyInvalidSequenceGivesNoLines) {
    const QByteArray invalid[] = {
        "ok\n\xFF",              // never valid
        "ok\n\x80",              // lone continuation byte
        "\xC3",                  // cut off at the end
        "\xE3\x81\n",            // cut off by a line end
        "\xC0\xAF",              // overlong "/"
        "\xE0\x80\xAF",          // overlong, three bytes
        "\xF0\x80\x80\xAF",      // overlong, four bytes
        "\xED\xA0\x80",          // surrogate U+D800
        "\xED\xBF\xBF",          // surrogate U+DFFF
        "\xF4\x90\x80\x80",      // above U+10FFFF
        "\xF8\x88\x80\x80\x80",  // five-byte form
    };
    for (const auto& bytes : invalid)
        EXPECT_TRUE(SplitUtf8Lines("first line\r\n" + bytes).isEmpty()) << bytes.toHex().toStdString();
}

// These sequences sit just inside the edges that the invalid cases cross, so together they must
// still form one line.
TEST(SplitUtf8Lines, LargestValidSequencesAreAccepted) {
    EXPECT_EQ(SplitUtf8Lines("\xED\x9F\xBF\xEE\x80\x80\xF4\x8F\xBF\xBF").size(), 1);
}

// The same call on an existing file with a BOM and CRLF gives two lines, so only the missing file
// throws.
TEST(LoadUtf8Lines, MissingFileRaisesFileOpenError) {
    testing_support::TempFolder folder;
    EXPECT_THROW(platform::LoadUtf8Lines(folder.file("missing.txt")), platform::FileOpenError);
    folder.write("x.txt", "\xEF\xBB\xBF" "one\r\ntwo");
    EXPECT_EQ(platform::LoadUtf8Lines(folder.file("x.txt")), QStringList({"one", "two"}));
}

// A folder stands for a path that exists but cannot be read as a file.
TEST(LoadUtf8LinesIfPresent, TellsAMissingFileFromOneThatCannotBeRead) {
    using State = platform::OptionalTextFile::State;
    testing_support::TempFolder folder;
    folder.write("x.txt", "\xEF\xBB\xBFone\r\ntwo");
    folder.write("bad.txt", "one\r\n\xFF");
    folder.makeFolder("folder");
    const struct {
        const char* name;
        State state;
        QStringList lines;
    } cases[] = {
        {"missing.txt", State::Missing, {}},
        {"folder", State::Unreadable, {}},
        {"x.txt", State::Loaded, {"one", "two"}},
        {"bad.txt", State::Loaded, {}},
    };
    // An ill-formed file still counts as Loaded, with an empty list, because the split yields
    // nothing.
    for (const auto& c : cases) {
        const platform::OptionalTextFile file =
            platform::LoadUtf8LinesIfPresent(folder.file(c.name));
        EXPECT_EQ(file.state, c.state) << c.name;
        EXPECT_EQ(file.lines, c.lines) << c.name;
    }
}

// Every line gets CRLF, the last and an empty one included, so three lines end in three CRLFs
// after the BOM.
TEST(JoinUtf8LinesWithBom, GivesBomAndCrLfAfterEveryLine) {
    EXPECT_EQ(platform::JoinUtf8LinesWithBom({"<HTML>", QString::fromUtf8("ä"), ""}),
              QByteArray("\xEF\xBB\xBF<HTML>\r\n\xC3\xA4\r\n\r\n"));
}

TEST(WithCrLf, EveryLineFeedGainsACarriageReturn) {
    EXPECT_EQ(platform::WithCrLf("a\nb\n"), QByteArray("a\r\nb\r\n"));
    // CR already in place is not looked at: a CRLF gains a second CR.
    EXPECT_EQ(platform::WithCrLf("a\r\n"), QByteArray("a\r\r\n"));
    EXPECT_EQ(platform::WithCrLf("none"), QByteArray("none"));
}

}  // namespace
