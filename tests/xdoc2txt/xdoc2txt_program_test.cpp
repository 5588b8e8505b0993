// The built converter end to end: "xdoc2txt -8 <document>" writes the text as UTF-8 to
// standard output and exits with 0; wrong use writes nothing there and says why.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QProcess>
#include <optional>

#include "common/converter_exit_code.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/test_files.h"
#include "tests/support/unprivileged.h"
#include "tests/xdoc2txt/fixture_words.h"
#include "xdoc2txt/text_sink.h"

using testing_support::RunProgram;
using xdoc2txt_testing::CheckText;
using xdoc2txt_testing::FixtureExpectation;
using xdoc2txt_testing::FixturePath;

namespace {

QString Converter() { return testing_support::DistFolder() + QStringLiteral("filter/xdoc2txt"); }

testing_support::ProgramResult Convert(const std::string& path) {
    return RunProgram(Converter(), {QStringLiteral("-8"), QString::fromStdString(path)}, 30000);
}

bool IsUtf8(const QByteArray& bytes) {
    std::string_view view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return xdoc2txt::ValidUtf8PrefixLength(view) == view.size();
}

// The legacy binary office files, read through antiword, catdoc and xls2csv (and .ppt
// by its stream, with catppt as the fallback); Word for Windows 2 files are no OLE
// compound files, but antiword reads them too; workbooks that xls2csv gives nothing for
// are read by the converter itself.
const std::vector<FixtureExpectation> kLegacyFixtures = {
    {"text.doc",
     {"Quintessa", "Kirschblüte", "café", "日本語の文書", "Footnoteword", "Cellword"},
     {"[pic]"}},
    // A character beyond the Basic Multilingual Plane, which antiword writes as two
    // surrogates in UTF-8 form.
    {"beyond-bmp.doc", {"Quintessa", "Kirschblüte café", "日本語𠮷書"}, {}},
    {"winword2.doc", {"Quintessa", "Kirschblüte café", "Wordtwoword", "Second paragraph"}, {}},
    {"word6.doc", {"Quintessa", "Kirschblüte café", "Wordsixword", "Second paragraph"}, {}},
    {"sheet.xls", {"Quintessa", "Kirschblüte café", "日本語の文書", "42.5", "Secondsheetword"}, {}},
    {"excel5-sheet.xls", {"Quintessa Kirschblüte café", "42.5 1234"}, {}},
    {"slides.ppt",
     {"Quintessa", "Kirschblüte café", "日本語の文書", "Notesword", "Secondslide", "東京都"},
     {"Click to edit", "*", "___PPT10"}},
};

}  // namespace

TEST(Xdoc2txtProgram, WritesEveryFixturesWordsAsUtf8) {
    auto all = xdoc2txt_testing::FixtureExpectations();
    all.insert(all.end(), kLegacyFixtures.begin(), kLegacyFixtures.end());
    for (const auto& expectation : all) {
        auto result = Convert(FixturePath(expectation.file));
        ASSERT_TRUE(result.finished) << expectation.file;
        EXPECT_EQ(result.exitCode, 0) << expectation.file;
        EXPECT_TRUE(IsUtf8(result.out)) << expectation.file;
        EXPECT_EQ(CheckText(expectation, result.out.toStdString()), "") << expectation.file << ":\n"
                                                                        << result.out.toStdString();
    }
}

TEST(Xdoc2txtProgram, DocumentsWithoutReadableTextGiveNothingAndExitZero) {
    for (const char* file : {"encrypted.pdf", "not-converted.jtd"}) {
        auto result = Convert(FixturePath(file));
        EXPECT_EQ(result.exitCode, 0) << file;
        EXPECT_TRUE(result.out.trimmed().isEmpty()) << file << ": " << result.out.toStdString();
    }
}

TEST(Xdoc2txtProgram, WrongUseWritesNothingToStandardOutput) {
    testing_support::TempFolder folder;
    folder.write(QStringLiteral("doc.txt"), "words");
    const QString doc = folder.file(QStringLiteral("doc.txt"));
    const QString fifo = folder.file(QStringLiteral("pipe.txt"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QList<QStringList> commandLines = {
        {},
        {doc},  // without "-8"
        {QStringLiteral("-x"), doc},
        {QStringLiteral("-8")},  // without a document
        {QStringLiteral("-8"), doc, doc},
        {QStringLiteral("-8"), folder.file(QStringLiteral("missing.txt"))},
        {QStringLiteral("-8"), folder.path()},  // a folder
    };
    for (const auto& arguments : commandLines) {
        auto result = RunProgram(Converter(), arguments, 30000);
        ASSERT_TRUE(result.finished);
        EXPECT_NE(result.exitCode, 0) << arguments.join(' ').toStdString();
        EXPECT_TRUE(result.out.isEmpty()) << arguments.join(' ').toStdString();
        EXPECT_FALSE(result.err.isEmpty()) << arguments.join(' ').toStdString();
    }
}

TEST(Xdoc2txtProgram, AnUnreadableFileWritesNothingToStandardOutput) {
    testing_support::TempFolder folder;
    folder.write(QStringLiteral("open.txt"), "words");
    folder.write(QStringLiteral("secret.txt"), "words");
    QFile::setPermissions(folder.file(QStringLiteral("secret.txt")), QFileDevice::WriteOwner);
    QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                             QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                             QFileDevice::ExeOther);
    const auto convert = [&](const char* name) {
        return testing_support::RunProgramWithoutPrivileges(
            Converter(), {QStringLiteral("-8"), folder.file(QString::fromLatin1(name))}, 30000);
    };
    if (convert("open.txt").out.trimmed() != "words")
        GTEST_SKIP() << "the built converter cannot be run by an unprivileged user here";
    auto result = convert("secret.txt");
    EXPECT_NE(result.exitCode, 0);
    EXPECT_TRUE(result.out.isEmpty());
    EXPECT_FALSE(result.err.isEmpty());
}

TEST(Xdoc2txtProgram, TruncatedFixturesOfEveryFormatEndWithExitZero) {
    testing_support::TempFolder folder;
    auto all = xdoc2txt_testing::FixtureExpectations();
    all.insert(all.end(), kLegacyFixtures.begin(), kLegacyFixtures.end());
    for (const auto& expectation : all) {
        QByteArray bytes =
            testing_support::ReadFileBytes(QString::fromStdString(FixturePath(expectation.file)));
        for (qsizetype length : {qsizetype{0}, qsizetype{600}, bytes.size() / 2}) {
            const QString name = QStringLiteral("cut-") + QString::fromStdString(expectation.file);
            folder.write(name, bytes.left(length));
            auto result = Convert(folder.file(name).toStdString());
            ASSERT_TRUE(result.finished) << expectation.file;
            EXPECT_EQ(result.exitCode, 0) << expectation.file << " cut at " << length;
            EXPECT_TRUE(IsUtf8(result.out)) << expectation.file;
        }
    }
}

TEST(Xdoc2txtProgram, APathWithBlanksAndQuotesReachesTheConverterWhole) {
    testing_support::TempFolder folder;
    const QString name = QStringLiteral("it's a \"test\" $(x) 日本.doc");
    folder.write(name,
                 testing_support::ReadFileBytes(QString::fromStdString(FixturePath("text.doc"))));
    auto result = Convert(folder.file(name).toStdString());
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_NE(result.out.indexOf("Quintessa"), -1) << result.out.toStdString();
}

TEST(Xdoc2txtProgram, ToolThatCannotBeStartedForWantOfProcessesEndsWithACodeOfItsOwn) {
    // A user at the limit of its processes (root is not bound by it, hence the
    // unprivileged user): the converter runs, but the tools it starts for Word and Excel
    // files cannot. What it gives then is not the document's text, nor is the document
    // unreadable (1). Documents it reads without a tool are not concerned.
    const struct {
        const char* file;
        int expected;
        const char* word;  // a word of the text given with 0
    } cases[] = {
        {"text.doc", kConverterToolNotStartedExitCode, nullptr},
        {"sheet.xls", kConverterToolNotStartedExitCode, nullptr},
        {"slides.ppt", 0, "Secondslide"},
        {"koi8-r.txt", 0, "Привет"},
    };
    for (const auto& c : cases) {
        const auto [command, arguments] = testing_support::WithoutPrivileges(
            QStringLiteral("/usr/bin/prlimit"),
            {QStringLiteral("--nproc=1"), Converter(), QStringLiteral("-8"),
             QString::fromStdString(FixturePath(c.file))});
        const auto result = RunProgram(command, arguments, 30000);
        ASSERT_TRUE(result.finished) << c.file;
        EXPECT_EQ(result.exitCode, c.expected) << c.file << ": " << result.err.toStdString();
        if (c.word) {
            EXPECT_NE(result.out.indexOf(c.word), -1) << c.file;
        } else {
            // Standard error names the tool that could not be started, and why.
            EXPECT_TRUE(result.err.contains("cannot start"))
                << c.file << ": " << result.err.toStdString();
        }
    }
}

TEST(Xdoc2txtProgram, TextThatCannotBeWrittenWholeEndsWithTheCodeOfAFailedWrite) {
    // A text far larger than the room: a full disk, or a file-size limit (64 KiB). A cut
    // text must not end like a whole one (0), nor like a file it cannot read (1).
    testing_support::TempFolder folder;
    QByteArray words;
    for (int i = 0; i < 40'000; ++i) words += "word" + QByteArray::number(i) + ' ';
    folder.write(QStringLiteral("long.txt"), words);
    const struct {
        const char* name;
        QString output;
        std::optional<rlim_t> sizeLimit;
        int expected;
    } cases[] = {
        {"room enough", folder.file(QStringLiteral("out.txt")), std::nullopt, 0},
        {"full disk", QStringLiteral("/dev/full"), std::nullopt, kConverterWriteFailedExitCode},
        {"file-size limit", folder.file(QStringLiteral("out.txt")), rlim_t{64} << 10,
         kConverterWriteFailedExitCode},
    };
    for (const auto& c : cases) {
        std::optional<testing_support::FileSizeLimit> limit;
        if (c.sizeLimit) limit.emplace(*c.sizeLimit);
        QProcess converter;
        converter.setStandardOutputFile(c.output);
        converter.start(Converter(),
                        {QStringLiteral("-8"), folder.file(QStringLiteral("long.txt"))});
        ASSERT_TRUE(converter.waitForFinished(30'000)) << c.name;
        limit.reset();
        EXPECT_EQ(converter.exitStatus(), QProcess::NormalExit) << c.name;
        EXPECT_EQ(converter.exitCode(), c.expected) << c.name;
    }
    EXPECT_EQ(folder.read(QStringLiteral("out.txt")).size(), qsizetype{64} << 10);
}
