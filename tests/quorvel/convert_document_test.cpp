// The converter script's exact text and the quoting that keeps document paths inert.
// (Running the script is covered by convert_document_e2e_test.cpp.)
#include "quorvel/convert_document.h"

#include <gtest/gtest.h>

namespace {

// Inside single quotes the shell takes everything literally, so only a quote needs work. Each '
// becomes '\'' which closes the quote, adds an escaped quote and reopens it. Empty input still
// yields '' and stays one argument.
TEST(ShellQuote, WrapsInSingleQuotesAndEscapesOnlyTheQuote) {
    const struct {
        QByteArray in;
        QByteArray out;
    } cases[] = {
        {"", "''"},
        {"plain.txt", "'plain.txt'"},
        {"it's", "'it'\\''s'"},
        {"''", "''\\'''\\'''"},
        {"$HOME `id` \"q\" \\ *", "'$HOME `id` \"q\" \\ *'"},
        {"a\nb", "'a\nb'"},
        {"-rf", "'-rf'"},
    };
    for (const auto& c : cases) EXPECT_EQ(ShellQuote(c.in), c.out) << c.in.constData();
}

// Twenty digits: fourteen for date and time, three for milliseconds and three for the zero-padded
// number.
TEST(ConverterBaseName, IsTimeWithMillisecondsAndThreeDigitNumber) {
    const QDateTime t(QDate(2013, 1, 5), QTime(9, 7, 3, 45));
    EXPECT_EQ(ConverterBaseName(t, 7), QStringLiteral("20130105090703045007"));
    EXPECT_EQ(ConverterBaseName(t, 999), QStringLiteral("20130105090703045999"));
    EXPECT_EQ(ConverterBaseName(t, 0).size(), 20);
}

// A failed cd ends with 1. A converter failure leaves through the inner exit with the converter's
// own code. Failing to open the output file ends with 74.
TEST(ConverterScript, HasTheThreeLinesWithEveryPathQuoted) {
    const QByteArray script = ConverterScript(
        QStringLiteral("/opt/my fendrik/filter/"), QStringLiteral("/home/u/it's $x.doc"),
        QStringLiteral("/opt/my fendrik/filter/temp20130105090703045007.dat"));
    EXPECT_EQ(script,
              QByteArray("#!/bin/sh\n"
                         "cd '/opt/my fendrik/filter/' || exit 1\n"
                         "{ ./xdoc2txt -8 '/home/u/it'\\''s $x.doc' || exit; } > "
                         "'/opt/my fendrik/filter/temp20130105090703045007.dat' || exit 74\n"));
}

// Non-ASCII characters go into the quoted path as raw UTF-8 bytes, not escaped.
TEST(ConverterScript, WritesNonAsciiPathsAsUtf8) {
    const QByteArray script =
        ConverterScript(QStringLiteral("/f/"), QString::fromUtf8("/d/\xE6\x96\x87.txt"),
                        QStringLiteral("/f/t.dat"));
    EXPECT_TRUE(script.contains("'/d/\xE6\x96\x87.txt'"));
}

}  // namespace
