// Writers of the benchmark's large documents. The zip packages are written with libzip
// and hold only the parts the converter reads.
#include "bench/xdoc2txt_large_documents.h"

#include <zip.h>

#include <fstream>
#include <vector>

#include "tests/xdoc2txt/hostile_documents.h"

namespace xdoc2txt_bench {

namespace {

// Pseudo-random words of Latin syllables, now and then a Japanese one.
class WordSource {
public:
    // Advances the 64-bit generator, keeps the top 31 bits as r and, when r % 11 is 0, returns one
    // of the five Japanese words; otherwise it joins 2 to 4 syllables chosen by a second 32-bit
    // generator seeded from r.
    std::string Next() {
        static const char* kSyllables[] = {"ka",  "ri", "to", "mu",  "sen", "lor",
                                           "qui", "ta", "ne", "vo",  "bel", "dra",
                                           "ch",  "ü",  "é",  "gra", "pho", "zi"};
        static const char* kJapanese[] = {"日本語", "文書", "東京都", "検索", "索引"};
        // Unsigned arithmetic wraps modulo 2^64, so the multiplication never overflows in the
        // undefined sense.
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        unsigned r = static_cast<unsigned>(state_ >> 33);
        if (r % 11 == 0) return kJapanese[(r >> 4) % 5];
        std::string word;
        // n is 2, 3 or 4: r % 3 of 0, 1, 2 gives 2, 3, 4 syllables.
        for (unsigned n = 2 + r % 3; n > 0; --n) {
            r = r * 1103515245u + 12345u;
            // Bits 8 and up pick one of the 18 syllables; the low bits of this generator vary
            // little.
            word += kSyllables[(r >> 8) % 18];
        }
        return word;
    }

    // A sentence of 8 to 15 words.
    std::string Sentence() {
        std::string s;
        // The length uses the state left by the previous sentence, before this one's words advance
        // it; from the seed 42 the first sentence has 8 + 42 % 8 = 10 words.
        int n = 8 + static_cast<int>(state_ % 8);
        // Words are joined by single spaces with none before the first.
        for (int i = 0; i < n; ++i) s += (i ? " " : "") + Next();
        return s + ".";
    }

private:
    // A fixed seed: every fresh WordSource yields the same sequence, so each run writes the same
    // documents byte for byte.
    unsigned long long state_ = 42;
};

void WriteFile(const std::string& path, const std::string& bytes) {
    // The temporary stream is flushed and closed at the end of this statement; a write failure
    // goes unreported.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Writes a zip of the given parts (name, content).
void WriteZip(const std::string& path,
              const std::vector<std::pair<std::string, std::string>>& parts) {
    int error = 0;
    // ZIP_TRUNCATE replaces any existing file; if the archive cannot be opened nothing is written
    // and the caller still gets its path.
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!z) return;
    for (const auto& [name, content] : parts) {
        // With 0 as the last argument libzip does not free the buffer; it reads content from the
        // caller's vector when the archive is closed.
        zip_source_t* source = zip_source_buffer(z, content.data(), content.size(), 0);
        zip_file_add(z, name.c_str(), source, ZIP_FL_ENC_UTF_8);
    }
    zip_close(z);  // the buffers must live until here
}

// Paragraphs wrapped by open and close until the raw text reaches bytes.
std::string Paragraphs(std::size_t bytes, const std::string& open, const std::string& close) {
    // A fresh source per call, so documents built with the same size start with the same
    // sentences.
    WordSource words;
    std::string s;
    while (s.size() < bytes) s += open + words.Sentence() + close;
    return s;
}

}  // namespace

std::string WriteLargeText(const std::string& folder, std::size_t bytes) {
    std::string path = folder + "/large.txt";
    // One sentence per line, each ending in a newline.
    WriteFile(path, Paragraphs(bytes, "", "\n"));
    return path;
}

std::string WriteLargeHtml(const std::string& folder, std::size_t bytes) {
    std::string path = folder + "/large.html";
    // Every paragraph begins with the same element and entity before its sentence; the head and
    // tail add to the requested size.
    WriteFile(path, "<html><head><meta charset=\"utf-8\"><title>Large</title></head><body>" +
                        Paragraphs(bytes, "<p class=\"x\">Word <b>bold</b> &amp; ", "</p>\n") +
                        "</body></html>");
    return path;
}

std::string WriteLargeRtf(const std::string& folder, std::size_t bytes) {
    WordSource words;
    // The header declares code page 1252 and a one-font table, which the escapes below rely on.
    std::string body = "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}}\\f0 ";
    while (body.size() < bytes) {
        body += words.Sentence();
        body += " caf\\'e9 \\u26085?\\u26412? {\\b bold}\\par\n";
    }
    std::string path = folder + "/large.rtf";
    WriteFile(path, body + "}");
    return path;
}

std::string WriteLargeMail(const std::string& folder, std::size_t bytes) {
    // CRLF line ends throughout; the headers are prepended afterwards, so the file slightly
    // exceeds bytes.
    std::string text = Paragraphs(bytes, "", "\r\n");
    std::string path = folder + "/large.eml";
    WriteFile(path,
              "From: a@example.org\r\nTo: b@example.org\r\nSubject: Large\r\nMIME-Version: 1.0\r\n"
              "Content-Type: text/plain; charset=utf-8\r\nContent-Transfer-Encoding: 8bit\r\n\r\n" +
                  text);
    return path;
}

std::string WriteLargeDocx(const std::string& folder, std::size_t zippedBytes) {
    // The raw XML is three times zippedBytes, 15,000,000 bytes for 5,000,000; the package size
    // then depends on how well the words compress.
    std::string body = Paragraphs(zippedBytes * 3, "<w:p><w:r><w:t>", "</w:t></w:r></w:p>");
    std::string path = folder + "/large.docx";
    WriteZip(path, {{"[Content_Types].xml",
                     "<?xml version=\"1.0\"?><Types "
                     "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>"},
                    {"_rels/.rels",
                     "<?xml version=\"1.0\"?><Relationships "
                     "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                     "<Relationship Id=\"rId1\" "
                     "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
                     "officeDocument\" "
                     "Target=\"word/document.xml\"/></Relationships>"},
                    {"word/document.xml",
                     "<?xml version=\"1.0\"?><w:document "
                     "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
                     "<w:body>" +
                         body + "</w:body></w:document>"}});
    return path;
}

std::string WriteLargeXlsx(const std::string& folder, std::size_t zippedBytes) {
    WordSource words;
    std::string shared, rows;
    int strings = 0;
    // The loop measures both parts together; each row adds four shared strings and eight cells.
    while (rows.size() + shared.size() < zippedBytes * 3) {
        rows += "<row>";
        for (int c = 0; c < 4; ++c) {
            shared += "<si><t>" + words.Next() + " " + words.Next() + "</t></si>";
            // Zero-based, matching the string's position in the shared-strings part since both
            // grow in the same order.
            int index = strings++;
            // The numeric cell is index * 0.25 printed with six decimals: index 3 gives 0.750000.
            rows += "<c t=\"s\"><v>" + std::to_string(index) + "</v></c><c><v>" +
                    std::to_string(index * 0.25) + "</v></c>";
        }
        rows += "</row>";
    }
    const std::string ns = "http://schemas.openxmlformats.org/";
    std::string path = folder + "/large.xlsx";
    // The workbook's relationships name the sheet as rId1 and the shared strings as rId2.
    WriteZip(path, {{"_rels/.rels",
                     "<Relationships xmlns=\"" + ns +
                         "package/2006/relationships\"><Relationship Id=\"rId1\" Type=\"" + ns +
                         "officeDocument/2006/relationships/officeDocument\" "
                         "Target=\"xl/workbook.xml\"/></Relationships>"},
                    {"xl/workbook.xml", "<workbook xmlns=\"" + ns +
                                            "spreadsheetml/2006/main\" xmlns:r=\"" + ns +
                                            "officeDocument/2006/relationships\"><sheets><sheet "
                                            "name=\"S\" r:id=\"rId1\"/></sheets></workbook>"},
                    {"xl/_rels/workbook.xml.rels",
                     "<Relationships xmlns=\"" + ns +
                         "package/2006/relationships\"><Relationship Id=\"rId1\" Type=\"" + ns +
                         "officeDocument/2006/relationships/worksheet\" "
                         "Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" Type=\"" +
                         ns +
                         "officeDocument/2006/relationships/sharedStrings\" "
                         "Target=\"sharedStrings.xml\"/></Relationships>"},
                    {"xl/sharedStrings.xml",
                     "<sst xmlns=\"" + ns + "spreadsheetml/2006/main\">" + shared + "</sst>"},
                    {"xl/worksheets/sheet1.xml", "<worksheet xmlns=\"" + ns +
                                                     "spreadsheetml/2006/main\"><sheetData>" +
                                                     rows + "</sheetData></worksheet>"}});
    return path;
}

std::string WriteLargeOdt(const std::string& folder, std::size_t zippedBytes) {
    std::string body = Paragraphs(zippedBytes * 3, "<text:p>", "</text:p>");
    std::string path = folder + "/large.odt";
    // The mimetype entry comes first and content.xml is the only other part.
    WriteZip(path, {{"mimetype", "application/vnd.oasis.opendocument.text"},
                    {"content.xml",
                     "<office:document-content "
                     "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                     "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><office:body><"
                     "office:text>" +
                         body + "</office:text></office:body></office:document-content>"}});
    return path;
}

std::string WritePdf(const std::string& folder, int pages) {
    // Objects: 1 catalog, 2 page tree, 3 font, then per page its page and its content.
    WordSource words;
    // Three empty slots for the catalog, page tree and font, filled after the loop because the
    // page tree needs the complete list of kids; slot i is object i + 1.
    std::vector<std::string> objects(3);
    std::string kids;
    for (int p = 0; p < pages; ++p) {
        // Page p takes object 4 + 2p and its content 5 + 2p: for 200 pages, the last are objects
        // 402 and 403, 403 objects in all.
        int pageObject = 4 + 2 * p;
        kids += std::to_string(pageObject) + " 0 R ";
        // Begins a text block with font F1 at size 10, starting at (50, 800) with a 12-point line
        // step; each line below uses the ' operator to move down and show its string.
        std::string stream = "BT /F1 10 Tf 50 800 Td 12 TL\n";
        for (int line = 0; line < 60; ++line)
            stream += "(" + std::to_string(p) + " " + words.Sentence() + ") '\n";
        stream += "ET";
        objects.push_back(
            "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 3 0 R "
            ">> >> "
            "/Contents " +
            std::to_string(pageObject + 1) + " 0 R >>");
        // /Length is the exact byte count of the stream between its two keywords.
        objects.push_back("<< /Length " + std::to_string(stream.size()) + " >>\nstream\n" + stream +
                          "\nendstream");
    }
    objects[0] = "<< /Type /Catalog /Pages 2 0 R >>";
    objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages) + " >>";
    objects[2] = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>";
    std::string path = folder + "/large.pdf";
    WriteFile(path, xdoc2txt_testing::PdfOfObjects(objects));
    return path;
}

}  // namespace xdoc2txt_bench
