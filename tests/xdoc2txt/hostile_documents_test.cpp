// Crafted documents end soon, in bounded memory, with the text that can be read: entity
// bombs in every package format, a part far larger than the output, a PDF page bomb.
// The built converter runs on them, so its own bounds take part.
#include "tests/xdoc2txt/hostile_documents.h"

#include <gtest/gtest.h>

#include "tests/support/test_files.h"
#include "tests/xdoc2txt/fixture_words.h"
#include "xdoc2txt/text_sink.h"

using xdoc2txt_testing::FixturePath;

namespace {

// RunConverter runs the built converter as its own process with a limit of 15000 ms. The result is
// returned even when it fails, so callers still check its output and stderr.
testing_support::ProgramResult RunConverter(const QString& path) {
    // Far more than any of these needs, and well below the converter's hard limit of 25 s,
    // where a document without bounds of its own would end.
    auto result = testing_support::RunProgram(
        testing_support::DistFolder() + QStringLiteral("filter/xdoc2txt"),
        {QStringLiteral("-8"), path}, 15000);
    // finished is false when the limit ended the process rather than the converter itself.
    EXPECT_TRUE(result.finished) << path.toStdString();
    EXPECT_EQ(result.exitCode, 0) << path.toStdString();
    return result;
}

// Only standard output is kept; the converter's stderr is dropped here.
std::string Convert(const QString& path) { return RunConverter(path).out.toStdString(); }

const std::string kWordOpen =
    "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
    "<w:body>";
const std::string kWordClose = "</w:body></w:document>";
const std::string kOdtOpen =
    "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
    "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><office:body><office:text>";
const std::string kOdtClose = "</office:text></office:body></office:document-content>";

std::string WordParagraph(const std::string& text) {
    return "<w:p><w:r><w:t>" + text + "</w:t></w:r></w:p>";
}

}  // namespace

// Each package format gets its text part replaced by an entity bomb. The test passes only if the
// references yield nothing, which means the entity's text never reaches the output.
TEST(HostileDocuments, DeclaredEntitiesAreNeverExpanded) {
    struct Case {
        const char* fixture;
        const char* part;
        std::string open, close;
    } cases[] = {
        {"text.docx", "word/document.xml", kWordOpen + "<w:p><w:r><w:t>",
         "</w:t></w:r></w:p>" + kWordClose},
        {"sheet.xlsx", "xl/sharedStrings.xml",
         "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><si><t>",
         "</t></si></sst>"},
        {"text.odt", "content.xml", kOdtOpen + "<text:p>", "</text:p>" + kOdtClose},
    };
    testing_support::TempFolder folder;
    for (const auto& c : cases) {
        // Each case gets its own file in the shared folder, named after its fixture.
        const QString path = folder.file(QStringLiteral("bomb-") + QString::fromLatin1(c.fixture));
        xdoc2txt_testing::WritePackageWithPart(
            FixturePath(c.fixture), path.toStdString(), c.part,
            xdoc2txt_testing::EntityBombXml(c.open, c.close, "Bombword"));
        std::string text = Convert(path);
        EXPECT_EQ(text.find("Bombword"), std::string::npos) << c.fixture;
    }
    // A declaration without entities is harmless: the part is read as before.
    const QString path = folder.file(QStringLiteral("doctype.docx"));
    // This is the control case: a DOCTYPE without an internal subset must not stop the part from
    // being read.
    xdoc2txt_testing::WritePackageWithPart(FixturePath("text.docx"), path.toStdString(),
                                           "word/document.xml",
                                           "<?xml version=\"1.0\"?><!DOCTYPE w:document>" +
                                               kWordOpen + WordParagraph("Quintessa") + kWordClose);
    EXPECT_NE(Convert(path).find("Quintessa"), std::string::npos);
}

TEST(HostileDocuments, PartsThatDeclareEntitiesGiveTheirTextWithoutTheEntities) {
    // An entity to fetch from elsewhere and a bomb: references to either give nothing.
    std::string bomb;
    while (bomb.size() < 1000) bomb += "Bombword ";
    // One entity is external and points at a loopback address, and the other is a bomb. The parts
    // must still give the text around both references.
    const std::string prolog =
        "<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY e SYSTEM \"http://127.0.0.1:9/x\">"
        "<!ENTITY b \"" +
        bomb + "\">]>";
    std::string references;
    for (int i = 0; i < 3000; ++i) references += "&b;";
    struct Case {
        const char* fixture;
        const char* part;
        std::string xml;
    } cases[] = {
        {"text.docx", "word/document.xml",
         kWordOpen + WordParagraph("Quintessa &e;Kirschblüte") + WordParagraph(references) +
             WordParagraph("Afterword") + kWordClose},
        {"text.odt", "content.xml",
         kOdtOpen + "<text:p>Quintessa &e;Kirschblüte</text:p><text:p>" + references +
             "</text:p><text:p>Afterword</text:p>" + kOdtClose},
    };
    testing_support::TempFolder folder;
    for (const auto& c : cases) {
        const QString path =
            folder.file(QStringLiteral("entities-") + QString::fromLatin1(c.fixture));
        xdoc2txt_testing::WritePackageWithPart(FixturePath(c.fixture), path.toStdString(), c.part,
                                               prolog + c.xml);
        std::string text = Convert(path);
        // "Quintessa " followed at once by "Kirschblüte" shows that the external reference gave
        // nothing. The newline straight before "Afterword" shows that the paragraph of 3000 bomb
        // references gave no line at all.
        EXPECT_NE(text.find("Quintessa Kirschblüte\nAfterword"), std::string::npos)
            << c.fixture << ": " << text;
        EXPECT_EQ(text.find("Bombword"), std::string::npos) << c.fixture;
    }
}

// The word sits after about 100 MB of empty paragraphs, and the output limit is reached only by
// the filler that follows it.
TEST(HostileDocuments, APartOfMoreThan96MegabytesGivesItsFirstTextUpToTheLimit) {
    // 100 MB of paragraphs without text, then the words, then more text than the output
    // takes: the words come first in the output, which stops at the limit.
    std::string xml = kWordOpen;
    const std::string empty = "<w:p><w:pPr><w:jc w:val=\"left\"/></w:pPr></w:p>";
    // The buffer is reserved once above its final size, so a string that grows past 100 MB is not
    // reallocated again and again.
    xml.reserve(110'000'000);
    while (xml.size() < 100'000'000) xml += empty;
    xml += WordParagraph("Quintessa Kirschblüte café after the empty paragraphs");
    const std::string filler = WordParagraph("Streamword lorem ipsum dolor sit amet");
    // Each filler paragraph is counted as 40 bytes of text, so the loop writes more text than
    // kMaxOutputBytes by about a megabyte.
    for (std::size_t text = 0; text < xdoc2txt::kMaxOutputBytes + 1'000'000; text += 40)
        xml += filler;
    xml += kWordClose;
    testing_support::TempFolder folder;
    const QString path = folder.file(QStringLiteral("huge.docx"));
    xdoc2txt_testing::WritePackageWithPart(FixturePath("text.docx"), path.toStdString(),
                                           "word/document.xml", xml);
    // The test's own copy of over 100 MB is freed before the converter process starts.
    xml.clear();
    xml.shrink_to_fit();
    std::string text = Convert(path);
    EXPECT_NE(text.find("Quintessa Kirschblüte café after"), std::string::npos);
    EXPECT_LE(text.size(), xdoc2txt::kMaxOutputBytes);
    // The output must fill the limit to within 100 bytes. This shows that the text was cut near
    // the bound and not cut off early.
    EXPECT_GE(text.size(), xdoc2txt::kMaxOutputBytes - 100);
}

// 200 MB of letters without markup sit in a single text node. The part holding them must be
// skipped, named on stderr, and the other parts still read.
TEST(HostileDocuments, APartOverTheMemoryBoundIsSkippedAndTheLaterPartsAreRead) {
    // 200 million letters without markup: more than the converter's memory bound allows
    // for one piece of text, and little on disk.
    const std::string huge(200'000'000, 'x');
    const std::string sheetOpen =
        "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
        "<sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>";
    const std::string slideOpen =
        "<p:sld xmlns:p=\"http://schemas.openxmlformats.org/presentationml/2006/main\" "
        "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\"><p:cSld><p:spTree>"
        "<p:sp><p:txBody><a:p><a:r><a:t>";
    struct Case {
        const char* fixture;
        const char* part;
        std::string open, close;
        std::vector<std::string> words;  // of the document before the huge text and after it
    } cases[] = {
        {"text.docx",
         "word/document.xml",
         kWordOpen + WordParagraph("Firstword") + "<w:p><w:r><w:t>",
         "</w:t></w:r></w:p>" + kWordClose,
         {"Firstword", "Footnoteword", "Footerword"}},
        {"text.odt", "content.xml", kOdtOpen + "<text:p>", "</text:p>" + kOdtClose, {"Footerword"}},
        {"sheet.xlsx",
         "xl/worksheets/sheet1.xml",
         sheetOpen,
         "</t></is></c></row></sheetData></worksheet>",
         {"Secondsheetword"}},
        {"slides.pptx",
         "ppt/slides/slide1.xml",
         slideOpen,
         "</a:t></a:r></a:p></p:txBody></p:sp></p:spTree></p:cSld></p:sld>",
         {"Secondslide"}},
    };
    testing_support::TempFolder folder;
    for (const auto& c : cases) {
        const QString path = folder.file(QStringLiteral("huge-") + QString::fromLatin1(c.fixture));
        // For text.docx, "Firstword" comes before the huge text in the same part, yet it is still
        // expected in the output.
        xdoc2txt_testing::WritePackageWithPart(FixturePath(c.fixture), path.toStdString(), c.part,
                                               c.open + huge + c.close);
        // RunConverter is used here instead of Convert because the check below needs stderr.
        auto result = RunConverter(path);
        const std::string text = result.out.toStdString();
        for (const auto& word : c.words)
            EXPECT_NE(text.find(word), std::string::npos)
                << c.fixture << ": " << word << " in " << text;
        EXPECT_TRUE(result.err.contains(c.part)) << c.fixture << ": " << result.err.toStdString();
    }
}

// The assertions in Convert are the "ends soon" part of this test: the process must finish within
// its 15 s limit and exit with 0.
TEST(HostileDocuments, APageBombEndsSoonWithTheTextReadBeforeIt) {
    testing_support::TempFolder folder;
    folder.write(QStringLiteral("bomb.pdf"),
                 QByteArray::fromStdString(xdoc2txt_testing::PageBombPdf("Firstword", "Bomb")));
    std::string text = Convert(folder.file(QStringLiteral("bomb.pdf")));
    EXPECT_NE(text.find("Firstword"), std::string::npos) << text;
}
