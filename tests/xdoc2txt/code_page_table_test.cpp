// Texts in many languages and their usual code pages, read back without a declared
// charset: the labelled tables of fixtures/code_page_texts.txt and
// fixtures/code_page_everyday_texts.txt.
#include <gtest/gtest.h>
#include <iconv.h>

#include <fstream>
#include <sstream>

#include "tests/xdoc2txt/fixture_words.h"
#include "xdoc2txt/charset_conversion.h"
#include "xdoc2txt/code_page_scoring.h"
#include "xdoc2txt/code_page_tables.h"
#include "xdoc2txt/code_page_upper_half.h"

namespace {

struct LabelledText {
    std::string language;
    std::vector<std::string> codePages;
    std::string text;  // UTF-8
};

std::vector<LabelledText> ReadTable(const std::string& file) {
    std::ifstream in(xdoc2txt_testing::FixturePath(file), std::ios::binary);
    std::vector<LabelledText> table;
    std::string line;
    while (std::getline(in, line)) {
        if (line.starts_with("#")) continue;
        if (line.starts_with("== ")) {
            std::istringstream head(line.substr(3));
            LabelledText entry;
            head >> entry.language;
            for (std::string name; head >> name;) entry.codePages.push_back(name);
            table.push_back(entry);
        } else if (!table.empty()) {
            table.back().text += line + "\n";
        }
    }
    return table;
}

// utf8 in the code page, "" when the code page cannot hold all of it.
std::string Encode(const std::string& utf8, const std::string& codePage) {
    iconv_t cd = iconv_open(codePage.c_str(), "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) return {};
    std::string out(utf8.size() * 4, '\0');
    char* in = const_cast<char*>(utf8.data());
    char* o = out.data();
    std::size_t inLeft = utf8.size(), outLeft = out.size();
    bool whole = iconv(cd, &in, &inLeft, &o, &outLeft) != static_cast<std::size_t>(-1) &&
                 iconv(cd, nullptr, nullptr, &o, &outLeft) != static_cast<std::size_t>(-1);
    iconv_close(cd);
    out.resize(out.size() - outLeft);
    return whole ? out : std::string();
}

// Every text of the table in each of its code pages, read back undeclared: the texts
// read exactly, in percent. The misses are printed.
double PercentReadExactly(const std::string& file) {
    std::vector<LabelledText> table = ReadTable(file);
    EXPECT_GE(table.size(), 10u) << file;
    std::size_t texts = 0, exact = 0;
    for (const LabelledText& entry : table) {
        for (const std::string& codePage : entry.codePages) {
            std::string bytes = Encode(entry.text, codePage);
            EXPECT_FALSE(bytes.empty()) << entry.language << " cannot be written in " << codePage;
            ++texts;
            std::string read = xdoc2txt::DecodeText(bytes);
            if (read == entry.text) {
                ++exact;
            } else {
                std::cout << "not read exactly: " << entry.language << " in " << codePage
                          << " (read as " << xdoc2txt::DetectCharset(bytes) << ")\n";
            }
        }
    }
    std::cout << exact << " of " << texts << " texts read exactly\n";
    return texts == 0 ? 0 : 100.0 * static_cast<double>(exact) / static_cast<double>(texts);
}

}  // namespace

TEST(CodePageTable, ReadsAtLeast95PercentOfTheTextsExactly) {
    EXPECT_GE(PercentReadExactly("code_page_texts.txt"), 95);
}

// Letters, currency signs and the punctuation of the Windows code pages in everyday texts,
// several languages for every code page.
TEST(CodePageTable, ReadsAtLeast98PercentOfTheEverydayTextsExactly) {
    EXPECT_GE(PercentReadExactly("code_page_everyday_texts.txt"), 98);
}

// Western texts that every Latin code page reads as letters of some language: what
// Windows-1252 gives stays, symbols and punctuation included.
TEST(CodePageTable, KeepsWesternTextInWindows1252) {
    const std::string texts[] = {
        "Price: 12 € – “special” offer™ © 2024 ® • item ½ kg ¼ ¾ ° ± ×\n",
        "„Guten Tag“, sagte er. Das kostet 3 € – günstig! Grüße aus Köln.\n",
        "« Bonjour », dit-il. Le cœur a ses raisons. Œuvre complète, très déjà vu.\n",
        "¿Qué tal? ¡Muy bien! Mañana iré a la estación con el señor Muñoz.\n",
        "Kirschblüte café crème Ærøskøbing Grüße aus München, ça va très bien.\n",
        "It’s John’s book; don’t lose it. See § 3 ¶ 2.\n",
    };
    for (const std::string& text : texts)
        EXPECT_EQ(xdoc2txt::DecodeText(Encode(text, "CP1252")), text);
}

// Texts that a reading in another code page garbled: Hebrew read as Cyrillic, the euro
// sign of ISO-8859-15 read as the currency sign, the ū of ISO-8859-10 read as the ž of
// ISO-8859-4 (in Lithuanian, both letters), an initial Ά of ISO-8859-7 read as the
// pilcrow of Windows-1253, an ellipsis before a word read as a Czech letter, a Kurdish
// ellipsis read as a C1 control (a blank), Maltese read as Big5, Maltese whose ħ stands
// before consonants ("tagħna") read as the ą of ISO-8859-2, Maltese with many a capital Ż
// ("Iż-Żejtun") read as the æ of ISO-8859-13, Belarusian that
// uchardet calls UTF-8, Korean in Johab, which uchardet does not know.
TEST(CodePageTable, ReadsTextsThatAnotherCodePageReadsAsLettersToo) {
    const struct {
        std::string codePage, text;
    } cases[] = {
        {"ISO-8859-8", "ואנחנו מאוד גאים בו.\n"},
        {"ISO-8859-15", "Die Miete beträgt 640 € im Monat, dazu kommen etwa 90 € für Heizung.\n"},
        {"ISO-8859-10", "Mūsų sūnus, dukra ir anūkai gyvena Klaipėdoje prie jūros.\n"},
        {"ISO-8859-7", "Ά. Παπαδόπουλος\n"},
        {"CP1252", "Wait…what did you say about the car?\n"},
        {"CP1254", "Li … wir em sibehê zû radibin, şîr didoşin û nan dipêjin.\n"},
        {"ISO-8859-3", "Il-ħadd li għadda morna l-baħar ma' sħabna. L-ilma kien għadu kiesaħ.\n"},
        {"ISO-8859-3",
         "It-tfal tagħha jagħmlu xogħol tajjeb u nilagħbu fil-ġnien ma' ħbieb tagħhom.\n"},
        {"ISO-8859-3",
         "Żewġ kotba ġodda waslu l-librerija taż-Żejtun.\r\n"
         "Iż-Żejtun jinsab fin-nofsinhar ta' Malta.\r\n"
         "Iċ-Ċirkewwa hija fit-tramuntana.\r\n"
         "Il-lezzjoni tal-Franċiż, tagħha, tibda fid-9:30.\r\n"
         "Iż-Żiemel kien qed jiġri.\r\n"
         "Żaren u Żeppi marru s-suq kmieni.\r\n"
         "Żmien ilu kien hawn ħanut fiż-Żurrieq.\r\n"},
        {"CP1251",
         "Мінулай восенню мы хадзілі ў лес па грыбы з дзядулем. Ён ведае ўсе сцежкі і заўсёды\n"
         "знаходзіць самыя лепшыя месцы.\n"},
        {"JOHAB", "우리 동네 도서관은 작지만 책이 아주 많습니다. 주말마다 동생과 함께 갑니다.\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(xdoc2txt::DecodeText(Encode(c.text, c.codePage)), c.text) << c.codePage;
}

// The built-in code page tables are what iconv reads (make_code_page_tables made them in the
// build).
TEST(CodePageTable, BuiltInTablesMatchIconv) {
    for (const xdoc2txt::CodePageTable& table : xdoc2txt::SingleByteCodePages()) {
        std::array<char32_t, 128> fromIconv = xdoc2txt::UpperHalfFromIconv(table.name);
        for (int b = 0; b < 128; ++b)
            EXPECT_EQ(static_cast<char32_t>(table.high[b]), fromIconv[b])
                << table.name << " byte " << b + 0x80;
    }
}
