// Writers of the crafted documents: libzip for the packages, the PDF's objects by hand.
#include "tests/xdoc2txt/hostile_documents.h"

#include <zip.h>

#include <filesystem>

namespace xdoc2txt_testing {

// The fixture is copied whole, so every other part stays as it was, and libzip then edits the copy
// in place. If the copy cannot be opened as an archive, the function returns and leaves the plain
// copy. The buffer source reads content's bytes without copying them, and it does so at zip_close,
// so content must stay alive until that call.
void WritePackageWithPart(const std::string& from, const std::string& to, const std::string& part,
                          const std::string& content) {
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
    int error = 0;
    zip_t* z = zip_open(to.c_str(), 0, &error);
    if (!z) return;
    zip_source_t* source = zip_source_buffer(z, content.data(), content.size(), 0);
    // A part already in the package is replaced at its own index. Otherwise it is added, and
    // zip_file_add returns the new index that the compression setting below needs.
    zip_int64_t index = zip_name_locate(z, part.c_str(), 0);
    if (index >= 0) {
        zip_file_replace(z, static_cast<zip_uint64_t>(index), source, 0);
    } else {
        index = zip_file_add(z, part.c_str(), source, 0);
    }
    // Level 1 is the fastest deflate level, which matters for parts of a hundred megabytes or
    // more. Their text repeats short strings, so it still shrinks to a small file.
    zip_set_file_compression(z, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 1);
    // Until this call the edits exist only in memory. Closing the archive writes it to disk and
    // reads the content buffer.
    zip_close(z);
}

std::string EntityBombXml(const std::string& open, const std::string& close,
                          const std::string& bomb) {
    // The value grows in steps of the bomb word plus a blank until it reaches 1000 bytes. For
    // example, "Bombword " is 9 bytes, so 112 copies give 1008 bytes.
    std::string value;
    while (value.size() < 1000) value += bomb + " ";
    std::string xml = "<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY b \"" + value + "\">]>" + open;
    // 3000 references take 9000 bytes in the file. Expanded, they would come to 3000 × 1008, about
    // 3 MB, of the bomb word.
    for (int i = 0; i < 3000; ++i) xml += "&b;";
    return xml + close;
}

namespace {

// /Length counts only the content's bytes, not the newlines around them. The result is an object
// body without a number, ready to be passed to PdfOfObjects.
std::string Stream(const std::string& dictionary, const std::string& content) {
    return "<< /Length " + std::to_string(content.size()) + " " + dictionary + " >>\nstream\n" +
           content + "\nendstream";
}

}  // namespace

std::string PdfOfObjects(const std::vector<std::string>& objects) {
    std::string pdf = "%PDF-1.4\n";
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        // Each offset is taken before the object's "N 0 obj" header is written, so its
        // cross-reference entry points at that header. Object i of the vector gets the number i +
        // 1.
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    std::size_t xref = pdf.size();
    // The table starts at object 0, the head of the free list with generation 65535, so it counts
    // objects.size() + 1 entries.
    pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (std::size_t offset : offsets) {
        std::string number = std::to_string(offset);
        // Every entry is 20 bytes: a ten-digit offset, a five-digit generation, the letter n and a
        // blank with a newline. For example, an offset of 9 is written as "0000000009".
        pdf += std::string(10 - number.size(), '0') + number + " 00000 n \n";
    }
    // The trailer's /Root is always object 1, so the caller's first object must be the catalog.
    // startxref gives the byte offset of the "xref" keyword.
    return pdf + "trailer\n<< /Size " + std::to_string(objects.size() + 1) +
           " /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
}

std::string PageBombPdf(const std::string& firstWord, const std::string& bombWord) {
    constexpr int kLevels = 7;  // each form draws the next one ten times
    const std::string font = "/Font << /F1 4 0 R >>";
    const std::string page = " 0 R /MediaBox [0 0 1000000 1000000] /Resources << " + font;
    // The objects are numbered 1 catalog, 2 page tree, 3 first page, 4 font, 5 second page, 6 and
    // 7 the contents of the two pages, and 8 onward the forms. Page two's content draws /X, which
    // is object 8.
    std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R 5 0 R] /Count 2 >>",
        "<< /Type /Page /Parent 2 0 R /Contents 6" + page + " >> >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        "<< /Type /Page /Parent 2 0 R /Contents 7" + page + " /XObject << /X 8 0 R >> >> >>",
        Stream("", "BT /F1 12 Tf 10 10 Td (" + firstWord + ") Tj ET"),
        Stream("", "/X Do"),
    };
    for (int level = 0; level < kLevels; ++level) {
        const std::string form = "/Type /XObject /Subtype /Form /BBox [0 0 1000000 1000000] ";
        // Levels 0 to 5 are six forms, each drawing the next ten times. The innermost form shows
        // the word, so page two draws it 10^6 times.
        if (level + 1 < kLevels) {
            std::string body;
            // Each copy is drawn inside q … Q, so its translation of (7k, 11k) does not add to the
            // next one. The copies sit at (0,0), (7,11) and so on up to (63,99).
            for (int k = 0; k < 10; ++k)
                body += "q 1 0 0 1 " + std::to_string(k * 7) + " " + std::to_string(k * 11) +
                        " cm /X Do Q ";
            // This form becomes object objects.size() + 1, so the form after it is objects.size()
            // + 2. On the first pass there are 7 objects, so this form is object 8 and its /X is
            // object 9.
            objects.push_back(Stream(form + "/Resources << /XObject << /X " +
                                         std::to_string(objects.size() + 2) + " 0 R >> >>",
                                     body));
        } else {
            // The innermost form is the only one that shows text, so it carries the font resource
            // itself.
            objects.push_back(Stream(form + "/Resources << " + font + " >>",
                                     "BT /F1 12 Tf 0 0 Td (" + bombWord + ") Tj ET"));
        }
    }
    return PdfOfObjects(objects);
}

}  // namespace xdoc2txt_testing
