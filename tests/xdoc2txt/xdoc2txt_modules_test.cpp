// The converter program and its modules: plain text, HTML and RTF need none of them (and
// load none of the large libraries), and a module that is missing or does not load costs
// only the documents that need it, which then give no text, say why on standard error and
// end with an exit code of their own: the converter is not fully installed.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <set>

#include "common/converter_exit_code.h"
#include "tests/support/test_files.h"
#include "tests/xdoc2txt/fixture_words.h"

using testing_support::ProgramResult;
using testing_support::RunProgram;
using testing_support::TempFolder;
using xdoc2txt_testing::FixturePath;

namespace {

const QString kDistFilter = testing_support::DistFolder() + QStringLiteral("filter/");
const QStringList kModules = {"libxdoc2txt_pdf.so", "libxdoc2txt_mail.so", "libxdoc2txt_package.so",
                              "libxdoc2txt_legacy.so", "libxdoc2txt_charset.so"};

ProgramResult ConvertWith(const QString& program, const std::string& fixture) {
    return RunProgram(program, {QStringLiteral("-8"), QString::fromStdString(FixturePath(fixture))},
                      30000);
}

// The converter of the build, whose modules are all in place.
ProgramResult Convert(const std::string& fixture) {
    return ConvertWith(kDistFilter + QStringLiteral("xdoc2txt"), fixture);
}

// A copy of the converter in folder, with the modules given beside it.
QString InstallConverter(const TempFolder& folder, const QStringList& modules) {
    for (const QString& file : QStringList{"xdoc2txt"} + modules)
        EXPECT_TRUE(QFile::copy(kDistFilter + file, folder.file(file))) << file.toStdString();
    return folder.file(QStringLiteral("xdoc2txt"));
}

// The shared objects a conversion loads, by file name (C library charset converters
// as "gconv").
std::set<QString> LoadedLibraries(const std::string& fixture) {
    testing_support::ScopedEnv debug("LD_DEBUG", "files");
    ProgramResult result = Convert(fixture);
    EXPECT_EQ(result.exitCode, 0) << fixture;
    std::set<QString> names;
    static const QRegularExpression kLoaded(QStringLiteral("file=(\\S+) \\[\\d+\\];"));
    for (const auto& match : kLoaded.globalMatch(QString::fromUtf8(result.err))) {
        const QString path = match.captured(1);
        names.insert(path.contains(QStringLiteral("/gconv/")) ? QStringLiteral("gconv")
                                                               : path.section('/', -1));
    }
    return names;
}

}  // namespace

TEST(Xdoc2txtModules, TextHtmlAndRtfNeedNoModule) {
    TempFolder folder;
    const QString alone = InstallConverter(folder, {});
    for (const char* fixture : {"utf8.txt", "utf8-bom.txt", "page.html", "text.rtf"}) {
        ProgramResult result = ConvertWith(alone, fixture);
        EXPECT_EQ(result.exitCode, 0) << fixture;
        EXPECT_EQ(result.err, "") << fixture;
        EXPECT_NE(result.out.indexOf("Quintessa"), -1) << fixture;
        EXPECT_EQ(result.out, Convert(fixture).out) << fixture;
    }
}

TEST(Xdoc2txtModules, Utf8TextHtmlAndRtfLoadOnlyTheRuntimeLibraries) {
    std::set<QString> runtime = {"libc.so.6", "libm.so.6", "libgcc_s.so.1", "libstdc++.so.6"};
#if defined(__SANITIZE_ADDRESS__)
    runtime.insert({"libasan.so.8", "libubsan.so.1"});  // the sanitizer build's own
#endif
    for (const char* fixture : {"utf8.txt", "page.html", "text.rtf"}) {
        for (const QString& name : LoadedLibraries(fixture))
            EXPECT_TRUE(runtime.count(name)) << fixture << " loads " << name.toStdString();
    }
    // Text of another charset also needs the detector, and nothing more.
    std::set<QString> detection = runtime;
    detection.insert({"gconv", "libxdoc2txt_charset.so", "libuchardet.so.0"});
    for (const QString& name : LoadedLibraries("shift_jis.txt"))
        EXPECT_TRUE(detection.count(name)) << "shift_jis.txt loads " << name.toStdString();
}

// Each module missing, then present but not loadable: its formats give no text, say which
// module and why on standard error, and end with the code for it; the formats of the
// others are read as ever.
TEST(Xdoc2txtModules, AModuleThatDoesNotLoadIsReportedForItsOwnFormatsOnly) {
    struct Case {
        QString module;
        std::vector<std::string> ownFormats;
        std::string otherFormat;
    };
    const std::vector<Case> cases = {
        {"libxdoc2txt_pdf.so", {"text.pdf", "pdf-named.txt"}, "text.docx"},
        {"libxdoc2txt_mail.so", {"mail.eml", "page.mht"}, "text.pdf"},
        {"libxdoc2txt_package.so", {"text.docx", "sheet.xlsx", "text.odt", "docx-named.doc"},
         "mail.eml"},
        {"libxdoc2txt_legacy.so", {"text.doc", "sheet.xls", "slides.ppt"}, "slides.pptx"},
    };
    for (const Case& c : cases) {
        QStringList others = kModules;
        others.removeOne(c.module);
        for (bool present : {false, true}) {
            TempFolder folder;
            const QString program = InstallConverter(folder, others);
            if (present) folder.write(c.module, "not a shared object");
            for (const std::string& fixture : c.ownFormats) {
                ProgramResult result = ConvertWith(program, fixture);
                EXPECT_EQ(result.exitCode, kConverterModuleNotLoadedExitCode) << fixture;
                EXPECT_EQ(result.out, "") << fixture;
                // The loader's own words follow: the module's path and what went wrong.
                EXPECT_TRUE(result.err.startsWith("xdoc2txt: cannot load " + c.module.toUtf8() +
                                                  ": " + folder.file(c.module).toUtf8() + ": "))
                    << fixture << ": " << result.err.toStdString();
            }
            ProgramResult other = ConvertWith(program, c.otherFormat);
            EXPECT_EQ(other.exitCode, 0) << c.otherFormat;
            EXPECT_EQ(other.err, "") << c.otherFormat;
            EXPECT_EQ(other.out, Convert(c.otherFormat).out) << c.otherFormat;
        }
    }
}

// Without the detector, text of another charset is read as Windows-1252, the detector's
// own fallback: its ASCII words are still found, yet the rest may be read wrongly, so the
// end is the one for a module that does not load.
TEST(Xdoc2txtModules, WithoutTheCharsetModuleOtherCharsetsAreReadAsWindows1252) {
    TempFolder folder;
    QStringList formatModules = kModules;
    formatModules.removeOne(QStringLiteral("libxdoc2txt_charset.so"));
    const QString program = InstallConverter(folder, formatModules);
    ProgramResult result = ConvertWith(program, "windows-1252.txt");
    EXPECT_EQ(result.exitCode, kConverterModuleNotLoadedExitCode);
    EXPECT_EQ(result.out, Convert("windows-1252.txt").out);
    EXPECT_TRUE(result.err.startsWith("xdoc2txt: cannot load libxdoc2txt_charset.so"))
        << result.err.toStdString();
    result = ConvertWith(program, "koi8-r.txt");
    EXPECT_EQ(result.exitCode, kConverterModuleNotLoadedExitCode);
    EXPECT_NE(result.out.indexOf("Quintessa"), -1) << result.out.toStdString();
    result = ConvertWith(program, "utf8.txt");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, "");
}
