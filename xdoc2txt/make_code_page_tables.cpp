// Writes code_page_tables.cpp (code_page_tables.h) into the build: the upper halves of
// the single-byte code pages as glibc's iconv reads them, built into the converter so
// that weighing a text against every code page opens no converter at run time. Run by
// the build; a unit test checks the tables against iconv.
#include <cstdio>
#include <string>

#include "xdoc2txt/code_page_upper_half.h"

namespace {

// On a tie between readings the earlier code page wins: Western first.
// clang-format off
constexpr const char* kCodePages[] = {
    "CP1252", "ISO-8859-1", "ISO-8859-15",                                   // Western
    "CP1250", "ISO-8859-2", "IBM852", "MAC-CENTRALEUROPE", "ISO-8859-16",    // Central European
    "ISO-8859-3",                                             // South European: Maltese, Esperanto
    "ISO-8859-4", "ISO-8859-10", "ISO-8859-13", "CP1257",     // Baltic and Nordic
    "ISO-8859-14",                                            // Celtic
    "CP1254", "ISO-8859-9",                                   // Turkish
    "CP1258",                                                 // Vietnamese
    "CP1251", "KOI8-R", "KOI8-U", "IBM866", "ISO-8859-5", "MAC-CYRILLIC",    // Cyrillic
    "CP1253", "ISO-8859-7",                                   // Greek
    "CP1255", "ISO-8859-8",                                   // Hebrew
    "CP1256", "ISO-8859-6",                                   // Arabic
    "TIS-620", "CP874",                                       // Thai
};
// clang-format on

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_code_page_tables OUTPUT.cpp\n");
        return 2;
    }
    std::string text =
        "// Generated at build time by make_code_page_tables from glibc's iconv.\n"
        "#include \"xdoc2txt/code_page_tables.h\"\n\nnamespace xdoc2txt {\n\nnamespace {\n\n"
        "// clang-format off\nconstexpr CodePageTable kTables[] = {\n";
    for (const char* name : kCodePages) {
        const auto upperHalf = xdoc2txt::UpperHalfFromIconv(name);
        bool defined = false;
        text += std::string("    {\"") + name + "\",\n     {\n";
        for (int row = 0; row < 128; row += 8) {
            text += "       ";
            for (int b = row; b < row + 8; ++b) {
                const char32_t c = upperHalf[b];
                if (c > 0xFFFF) {
                    std::fprintf(stderr, "%s: byte %d beyond the BMP\n", name, b + 0x80);
                    return 1;
                }
                defined = defined || c != 0;
                char cell[16];
                std::snprintf(cell, sizeof cell, " 0x%04X,", static_cast<unsigned>(c));
                text += cell;
            }
            text += "\n";
        }
        text += "     }},\n";
        // A code page iconv does not know would give an empty table, silently.
        if (!defined) {
            std::fprintf(stderr, "%s: iconv does not read this code page\n", name);
            return 1;
        }
    }
    text +=
        "};\n// clang-format on\n\n}  // namespace\n\n"
        "std::span<const CodePageTable> SingleByteCodePages() { return kTables; }\n\n"
        "}  // namespace xdoc2txt\n";
    std::FILE* out = std::fopen(argv[1], "wb");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    if (std::fclose(out) != 0 || !written) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
