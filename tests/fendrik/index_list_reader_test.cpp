/*
 * Checks that IndexListReader, reading the index list file a stretch of bytes at a time, splits
 * lines exactly as the platform splits a whole UTF-8 file. Each read writes the bytes to a
 * temporary sindexi.dat, pulls every line through Next and only then asks IsValidUtf8. When the
 * file is valid, its lines must equal SplitUtf8Lines. When it is not strict UTF-8, the reader must
 * say so at any stretch size. Fixed cases, long invalid files and seeded random files move line
 * ends, multi-byte characters and byte-order marks across stretch ends.
 */
#include "fendrik/core/index_list_reader.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <random>

#include "platform/utf8_lines.h"
#include "tests/support/test_files.h"

namespace {

// valid holds IsValidUtf8 as it stands after the last line was read.
struct ReadList {
    QStringList lines;
    bool valid = false;
};

// Reads bytes as a file through IndexListReader, stretchBytes at a time.
ReadList Read(const QByteArray& bytes, int stretchBytes) {
    testing_support::TempFolder folder;
    folder.write("sindexi.dat", bytes);
    IndexListReader reader(stretchBytes);
    EXPECT_TRUE(reader.Open(folder.file("sindexi.dat")));
    ReadList result;
    // Each view is turned into a QString at once, so nothing keeps a view past the next call to
    // Next.
    QByteArrayView line;
    while (reader.Next(line)) result.lines << QString::fromUtf8(line);
    result.valid = reader.IsValidUtf8();
    return result;
}

// The lines the platform's text-file loading gives for bytes (none when not UTF-8).
QStringList Expected(const QByteArray& bytes) { return platform::SplitUtf8Lines(bytes); }

TEST(IndexListReader, SplitsLinesAsTextFilesAreLoaded) {
    // clang-format off
    const QByteArray cases[] = {
        "",
        "a",
        "a\r\nb\r\n",
        "a\nb\rc\r\nd",
        "a\r\r\nb",
        "\r\n\r\n",
        "\n\r",
        "\xEF\xBB\xBF" "a;;b\r\n",
        "\xEF\xBB\xBF",
        "x\xEF\xBB\xBF\r\n",
        "caf\xC3\xA9\r\n\xE3\x81\x82\r\n",
        "last line without end",
    };
    // clang-format on
    for (const QByteArray& bytes : cases) {
        // Only "last line without end" (21 bytes) is longer than 16, so 16 and 17 cut it at
        // different points, while 1 << 20 reads every case in one stretch.
        for (const int stretch : {16, 17, 1 << 20}) {
            const ReadList read = Read(bytes, stretch);
            EXPECT_TRUE(read.valid) << bytes.toHex().constData();
            EXPECT_EQ(read.lines, Expected(bytes))
                << bytes.toHex().constData() << " stretch " << stretch;
        }
    }
}

TEST(IndexListReader, HasNoLinesWhenAnyByteIsNotUtf8) {
    // 2000 lines of 32 to 35 bytes make a file of about 68 KB. That is many stretches at 16 or 100
    // bytes, but one stretch at 1 << 20.
    QByteArray many;
    for (int i = 0; i < 2000; ++i)
        many += "/d/file" + QByteArray::number(i) + ".txt;;1;;2;;3;;4;;5;;6\r\n";
    for (const QByteArray& bytes :
         {QByteArray("\xFF\r\n") + many, many + "\xFF", many + "\xE3\x81", many + "\xC0\x80\r\n",
          many.left(5000) + "\xED\xA0\x80" + many}) {
        for (const int stretch : {16, 100, 1 << 20}) {
            const ReadList read = Read(bytes, stretch);
            EXPECT_FALSE(read.valid) << "stretch " << stretch;
            // Only the flag is compared here; this line confirms the platform splitter also gives
            // no lines for the same bytes.
            EXPECT_TRUE(Expected(bytes).isEmpty());
        }
    }
}

TEST(IndexListReader, HasNoLinesWithoutAFile) {
    testing_support::TempFolder folder;
    // Open fails on a missing file, Next then gives nothing, and a reader that read no bytes still
    // reports valid UTF-8.
    IndexListReader reader;
    EXPECT_FALSE(reader.Open(folder.file("missing.dat")));
    QByteArrayView line;
    EXPECT_FALSE(reader.Next(line));
    EXPECT_TRUE(reader.IsValidUtf8());
}

// Random files over bytes that make line ends, multi-byte characters, byte-order marks
// and invalid sequences meet the ends of stretches in every way.
TEST(IndexListReader, AgreesWithTheTextFileLoadingOnRandomBytes) {
    // clang-format off
    const QByteArray pieces[] = {"a",  ";;", "\r", "\n", "\r\n", "\xC3\xA9", "\xE3\x81\x82",
                                 "\xF0\x9F\x98\x80", "\xEF\xBB\xBF", "0123456789", "\xC3", "\x80"};
    // clang-format on
    std::mt19937 random(99);
    // The fixed seed 99 makes every run replay the same 400 files.
    for (int round = 0; round < 400; ++round) {
        QByteArray bytes;
        const int count = static_cast<int>(random() % 80);
        // Every fourth round may also draw the last two pieces, the lone bytes; the other rounds
        // use only complete pieces, so their files stay valid.
        const int kinds = round % 4 == 0 ? 12 : 10;  // most files valid
        for (int i = 0; i < count; ++i) bytes += pieces[random() % kinds];
        // Stretches of 16 to 35 bytes against files of up to 79 pieces put most piece boundaries
        // near a stretch end.
        const int stretch = 16 + static_cast<int>(random() % 20);
        const ReadList read = Read(bytes, stretch);
        const QStringList expected = Expected(bytes);
        if (read.valid) {
            ASSERT_EQ(read.lines, expected) << bytes.toHex().constData() << " stretch " << stretch;
        } else {
            ASSERT_TRUE(expected.isEmpty()) << bytes.toHex().constData();
        }
        // Ties the reader's flag to the platform's strict check in both directions, so an invalid
        // file is never reported as valid.
        ASSERT_EQ(read.valid, platform::IsStrictUtf8(bytes)) << bytes.toHex().constData();
    }
}

}  // namespace
