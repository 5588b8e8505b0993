// Known words of the fixtures (Quintessa, Kirschblüte café, 日本語の文書 and a few that
// mark headers, footers, notes and cells), and what markup must never show.
#include "tests/xdoc2txt/fixture_words.h"

namespace xdoc2txt_testing {

namespace {

// These are the base words that the office, HTML and drawing expectations start from.
const std::vector<std::string> kAll = {"Quintessa", "Kirschblüte", "café", "日本語の文書"};
// Because "<" and ">" are forbidden on their own, no angle bracket may appear in the text of an
// XML-based fixture.
const std::vector<std::string> kXmlMarkup = {"<", ">", "xmlns", "w:t", "a:t", "text:p"};
// Tags, undecoded entities and marker words that must stay hidden. A lone "<" is not listed, so
// the expected "a<b" of the HTML fixtures can pass while "<b>" or "</" still fail.
const std::vector<std::string> kHtmlHidden = {
    "<p",    "</",     "<b>",   "<td", "Scriptword", "Commentword", "Quintessa-Style",
    "&amp;", "&uuml;", "&#233;"};

// Both vectors arrive by value, and the result is the first followed by the second, with
// duplicates kept. With(latin, japanese) therefore holds "Quintessa" twice, which only repeats the
// same check.
std::vector<std::string> With(std::vector<std::string> words, std::vector<std::string> more) {
    words.insert(words.end(), more.begin(), more.end());
    return words;
}

}  // namespace

// FENDRIK_SOURCE_DIR is joined to the literal by string-literal concatenation, so the build must
// define it as a quoted string. Whether the file exists is not checked here.
std::string FixturePath(const std::string& file) {
    return std::string(FENDRIK_SOURCE_DIR "/tests/xdoc2txt/fixtures/") + file;
}

const std::vector<FixtureExpectation>& FixtureExpectations() {
    // The list is built once by an immediately invoked lambda on the first call. C++ initialises a
    // function-local static once, even when the first calls come concurrently, and the reference
    // stays valid until the program ends.
    static const std::vector<FixtureExpectation> kList = [] {
        // These are the word-processor expectations: markers for header, footer, footnote, table
        // cell and tab text, plus a Danish and a Japanese word.
        const auto textDocument = With(kAll, {"Headerword", "Footerword", "Footnoteword",
                                              "Cellword", "Tabword", "Ærøskøbing", "東京都"});
        // Numbers are expected in exactly these forms, so a cell must come out as "42.5" and
        // "1234" and not, for example, as "42.50".
        const auto sheet = With(kAll, {"42.5", "1234", "Secondsheetword", "東京都"});
        const auto slides = With(kAll, {"Notesword", "Secondslide", "東京都"});
        // Plain-text fixtures in single-byte Western code pages expect this list. Those in
        // Japanese code pages expect the next one, and those in UTF encodings expect both.
        const std::vector<std::string> latin = {"Quintessa", "Kirschblüte", "café", "Ærøskøbing",
                                                "Grüße"};
        const std::vector<std::string> japanese = {"Quintessa", "日本語の文書", "東京都"};
        const std::vector<std::string> russian = {"Quintessa", "Привет", "французских"};
        // "café & crème" checks that an entity is decoded, and "a<b" checks that an escaped
        // less-than sign is kept as text.
        const auto html =
            With(kAll, {"Titleword", "Cellone Celltwo", "café & crème", "oneword", "a<b"});
        return std::vector<FixtureExpectation>{
            {"utf8.txt", With(latin, japanese), {}},
            {"utf8-bom.txt", With(latin, japanese), {"\xEF\xBB\xBF"}},
            {"utf16le-bom.txt", With(latin, japanese), {std::string(1, '\0')}},
            {"utf16be-bom.txt", With(latin, japanese), {std::string(1, '\0')}},
            {"utf16le-nobom.txt", latin, {std::string(1, '\0')}},
            {"shift_jis.txt", japanese, {}},
            {"euc-jp.txt", japanese, {}},
            {"iso-2022-jp.txt", japanese, {"\x1b"}},
            {"windows-1252.txt", latin, {}},
            {"windows-1251.txt", russian, {}},
            {"koi8-r.txt", russian, {}},
            {"utf32be-bom.txt", With(latin, japanese), {std::string(1, '\0')}},
            {"utf32le-bom.txt", With(latin, japanese), {std::string(1, '\0')}},
            {"utf32le-nobom.txt", With(latin, japanese), {std::string(1, '\0')}},
            {"utf32be-nobom.txt", With(latin, japanese), {std::string(1, '\0')}},
            {"zero-padded.txt", {"Quintessa Paddingword"}, {std::string(1, '\0')}},
            {"utf8-stray-bytes.txt",
             {"Quintessa: Größe 12 cm  1 mm.", "Привет, Никита  до встречи.", "ゾルゲと尾崎\n",
              "Non può pagare: £0.00."},
             {}},
            {"iso-2022-kr.txt", {"Quintessa", "한국어", "맑고"}, {"\x1b", "\x0e"}},
            {"shift_jis-2004.txt", With(japanese, {"森鷗外", "𠮟られた", "剝いた"}), {}},
            {"euc-jis-2004.txt", With(japanese, {"森鷗外", "𠮟られた", "剝いた"}), {}},
            {"iso-2022-jp-2004.txt", With(japanese, {"森鷗外", "𠮟られた", "剝いた"}), {"\x1b"}},
            {"nul-bytes.txt", latin, {}},
            {"iso-8859-2.txt", {"Quintessa", "Zażółć gęślą jaźń", "Holszańska", "Łodzi"}, {}},
            {"iso-8859-9.txt", {"Quintessa", "batıda", "başlayıp", "İstanbul'da"}, {}},
            {"c1-controls.pdf", {"Quintessa", "Controlword Afterword"}, {"\u0085", "\u0096"}},
            {"page.html", html, kHtmlHidden},
            {"shift_jis.html", {"Quintessa", "日本語の文書", "Titleword"}, kHtmlHidden},
            {"utf32le-nobom.html", html, With(kHtmlHidden, {std::string(1, '\0')})},
            {"utf32be-nobom.html", html, With(kHtmlHidden, {std::string(1, '\0')})},
            {"html-saved-as.doc", {"Quintessa", "Kirschblüte", "Grüße"}, kHtmlHidden},
            {"page.mht", html, With(kHtmlHidden, {"=3D", "Content-Type", "PNG"})},
            {"mail.eml",
             {"日本語の件名", "Jürgen Müller", "juergen@example.org", "Hanako", "bob@example.com",
              "Zoë", "3 Jun 2025", "Quintessa", "Kirschblüte café", "日本語の文書",
              "Bericht-März.pdf"},
             {"=?", "=FC", "Htmlonlyword", "JVBERi", "boundary"}},
            {"mail-html.eml", {"Newsletter", "Htmlonlyword", "日本語の文書"}, {"<p>", "PGh0bWw"}},
            {"shift_jis.rtf",
             With(japanese, {"Kirschblüte", "café", "Linkword", "Footnoteword"}),
             {"\\", "{", "MS Gothic", "Times New Roman", "Stylename", "Infotitle", "Fieldcode",
              "89504e"}},
            {"rtf-saved-as.doc", japanese, {"\\", "MS Gothic"}},
            {"html-fragment.doc",
             {"Quintessa", "Kirschblüte", "café", "bold", "& more", "Cellword"},
             {"<p", "</", "<b>", "&amp;", "&nbsp;", "<td"}},
            {"html-utf16.doc",
             {"Quintessa", "Kirschblüte", "café"},
             {"<p", "</", "color", std::string(1, '\0')}},
            {"word2003-xml.doc",
             {"Quintessa", "Kirschblüte café", "Cellword", "日本語の文書"},
             With(kXmlMarkup, {"Deletedword", "Authorname", "Times New Roman", "wordml"})},
            {"text.rtf", textDocument, {"\\", "{", "Times New Roman", "IPAGothic"}},
            {"text.pdf", textDocument, {}},
            {"pdf-named.txt", textDocument, {}},
            {"text.docx", textDocument, kXmlMarkup},
            {"text.docm", textDocument, kXmlMarkup},
            {"docx-named.doc", textDocument, kXmlMarkup},
            {"excel4.xls", {"Quintessa Kirschblüte café", "42.5 1234"}, {}},
            {"excel2003-xml.xls",
             {"Quintessa Kirschblüte café", "42.5 1234"},
             With(kXmlMarkup, {"Commentword", "Normal"})},
            {"sheet.xlsx", With(sheet, {"Umsatz", "Zweites"}), kXmlMarkup},
            {"sheet.xlsm", sheet, kXmlMarkup},
            {"slides.pptx", slides, kXmlMarkup},
            {"slides.pptm", slides, kXmlMarkup},
            {"text.odt", textDocument, kXmlMarkup},
            {"sheet.ods", sheet, With(kXmlMarkup, {"???", "Page 1"})},
            {"slides.odp", slides, kXmlMarkup},
            {"drawing.odg", kAll, kXmlMarkup},
            {"text.sxw", With(kAll, {"Headerword", "Footerword"}), kXmlMarkup},
            {"sheet.sxc", kAll, kXmlMarkup},
            {"slides.sxi", kAll, kXmlMarkup},
            {"drawing.sxd", kAll, kXmlMarkup},
        };
    }();
    // This is the same vector on every call.
    return kList;
}

// The search is a plain byte-wise find, so a composed "é" does not match a decomposed one. For
// example, the text "café" checked against the words {"café", "Grüße"} and the forbidden list
// {"<"} gives ` missing "Grüße";`.
std::string CheckText(const FixtureExpectation& expectation, const std::string& text) {
    std::string faults;
    // Every missing word is recorded rather than stopping at the first, so one run reports all
    // faults.
    for (const auto& word : expectation.words)
        if (text.find(word) == std::string::npos) faults += " missing \"" + word + "\";";
    // A forbidden string counts anywhere in the text, including inside a longer word.
    for (const auto& bad : expectation.forbidden)
        if (text.find(bad) != std::string::npos) faults += " holds \"" + bad + "\";";
    // The result is empty only when no word is missing and nothing forbidden is found.
    return faults;
}

}  // namespace xdoc2txt_testing
