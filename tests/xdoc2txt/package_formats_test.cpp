// Every format read in this process (all but the legacy binary office files, which need
// other programs) gives its fixture's words, and no damaged copy of a fixture crashes.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>
#include <functional>
#include <sstream>

#include "tests/xdoc2txt/fixture_words.h"
#include "tests/xdoc2txt/hostile_documents.h"
#include "xdoc2txt/document_text.h"

using xdoc2txt_testing::CheckText;
using xdoc2txt_testing::FixtureExpectations;
using xdoc2txt_testing::FixturePath;

namespace {

std::string Convert(const std::string& path) {
    xdoc2txt::TextSink sink;
    xdoc2txt::ExtractDocumentText(path, sink);
    return sink.text();
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace

TEST(DocumentText, EveryFixtureGivesItsWordsAndNoMarkup) {
    for (const auto& expectation : FixtureExpectations()) {
        std::string text = Convert(FixturePath(expectation.file));
        EXPECT_EQ(CheckText(expectation, text), "") << expectation.file << ":\n" << text;
    }
}

TEST(DocumentText, EncryptedPdfAndUnreadFormatsGiveNoText) {
    EXPECT_EQ(Convert(FixturePath("encrypted.pdf")), "");
    EXPECT_EQ(Convert(FixturePath("not-converted.jtd")), "");
    EXPECT_EQ(Convert(FixturePath("no-such-file.txt")), "");
}

TEST(DocumentText, TruncatedFixturesGiveWhatCanBeReadAndNeverCrash) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const auto& expectation : FixtureExpectations()) {
        std::string bytes = ReadAll(FixturePath(expectation.file));
        for (std::size_t length : {std::size_t{0}, std::size_t{1}, std::size_t{100},
                                   bytes.size() / 3, bytes.size() / 2, bytes.size() - 1}) {
            if (length > bytes.size()) continue;
            std::string path = folder.path().toStdString() + "/cut-" + expectation.file;
            std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), length);
            std::string text = Convert(path);  // must return, whatever it finds
            EXPECT_LE(text.size(), xdoc2txt::kMaxOutputBytes);
        }
    }
}

TEST(DocumentText, APdfWhoseHeaderLacksItsDashGivesItsText) {
    const std::string content = "BT /F1 12 Tf 72 720 Td (Quintessa Dashless) Tj ET";
    std::string pdf = xdoc2txt_testing::PdfOfObjects({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /Contents 4 0 R /MediaBox [0 0 612 792] "
        "/Resources << /Font << /F1 5 0 R >> >> >>",
        "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    });
    ASSERT_TRUE(pdf.starts_with("%PDF-1.4\n"));
    pdf.replace(0, 8, "%PDF1.4 ");  // the same length: the offsets stay right
    QTemporaryDir folder;
    const std::string path = folder.path().toStdString() + "/dashless.pdf";
    std::ofstream(path, std::ios::binary) << pdf;
    EXPECT_NE(Convert(path).find("Quintessa Dashless"), std::string::npos);
}

TEST(DocumentText, TextWellIntoAFileThatBreaksOffIsKept) {
    // Plain text, RTF and HTML cut soon after a known word; zip packages cut after the part
    // that holds the text (their central directory, at the end, is lost).
    struct Case {
        const char* file;
        std::function<std::size_t(const std::string&)> cut;
    } cases[] = {
        {"utf8.txt", [](const std::string& b) { return b.rfind("Quintessa") + 20; }},
        {"shift_jis.rtf", [](const std::string& b) { return b.rfind("Quintessa") + 20; }},
        {"page.html", [](const std::string& b) { return b.rfind("Quintessa") + 20; }},
        {"text.docx", [](const std::string& b) { return b.size() * 2 / 3; }},
        {"text.odt", [](const std::string& b) { return b.size() - 1000; }},
    };
    for (const auto& c : cases) {
        std::string bytes = ReadAll(FixturePath(c.file));
        std::size_t cut = c.cut(bytes);
        ASSERT_LT(cut, bytes.size()) << c.file;
        QTemporaryDir folder;
        std::string path = folder.path().toStdString() + "/" + c.file;
        std::ofstream(path, std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(cut));
        EXPECT_NE(Convert(path).find("Quintessa"), std::string::npos) << c.file;
    }
}

TEST(DocumentText, LayoutBecomesWordsInReadingOrder) {
    // Table rows on one line each, a text box within a paragraph on lines of its own, a note
    // within its sentence, comments and their authors left out, hyphens as a reader sees
    // them, headers and footers that several page styles repeat once, the base text of ruby
    // without its reading.
    const std::string table = "Name Quantity\nApples first line second line\n";
    const std::string box = "Before\nBoxed words\nafter\n日本の東京都\n";  // and ruby
    struct Case {
        const char* file;
        std::string text;
    } cases[] = {
        {"layout.docx", "ACME Report\nDraft\nCall e-mail now\n" + table + box + "Page footer\n"},
        {"layout.odt",
         "ACME Report\nDonaudampf with a note Note body. after it.\n"
         "Comment here done.\n" +
             table + box + "Page footer\n"},
        {"dates.xlsx", "Payments\nPaid 2024-03-15 18:00:00 2024-03-15 12:00:00 1.5 1250.5\n"},
    };
    for (const auto& c : cases) {
        std::string text = Convert(FixturePath(c.file));
        // Runs of blanks are of no interest: the index builder folds them into one.
        for (std::size_t at; (at = text.find("  ")) != std::string::npos;) text.erase(at, 1);
        EXPECT_EQ(text, c.text) << c.file;
    }
}
