// Charset conversion through iconv and charset detection through uchardet.
#include "xdoc2txt/charset_conversion.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "xdoc2txt/ascii_case.h"
#include "xdoc2txt/charset_detector.h"
#include "xdoc2txt/code_page_scoring.h"
#include "xdoc2txt/text_sink.h"

namespace xdoc2txt {

namespace {

// Detection looks at this much of a text; more only costs time.
constexpr std::size_t kDetectionSample = 256 * 1024;

// "UTF-32LE", "UTF-32BE" or "" by the pattern of zero bytes: in every four bytes, the
// two high ones of a character are zero (no character lies beyond U+10FFFF, few beyond
// U+FFFF) and its lowest one seldom is.
std::string Utf32CharsetByZeros(std::string_view bytes) {
    std::size_t n = std::min<std::size_t>(bytes.size(), 64 * 1024) & ~std::size_t{3};
    std::size_t quads = n / 4;
    if (quads < 4) return {};  // too little to tell
    std::size_t zeros[4] = {};
    for (std::size_t i = 0; i < n; ++i)
        if (bytes[i] == 0) ++zeros[i % 4];
    if (zeros[3] == quads && zeros[2] * 10 >= quads * 9 && zeros[0] * 2 <= quads) return "UTF-32LE";
    if (zeros[0] == quads && zeros[1] * 10 >= quads * 9 && zeros[3] * 2 <= quads) return "UTF-32BE";
    return {};
}

// "UTF-16LE", "UTF-16BE", the UTF-32 forms or "" by the pattern of zero bytes: text that
// is mostly Latin has a zero in every other byte.
std::string WideCharsetByZeros(std::string_view bytes) {
    if (std::string utf32 = Utf32CharsetByZeros(bytes); !utf32.empty()) return utf32;
    std::size_t n = std::min<std::size_t>(bytes.size(), 64 * 1024) & ~std::size_t{1};
    if (n < 4) return {};
    std::size_t evenZeros = 0, oddZeros = 0;
    for (std::size_t i = 0; i < n; i += 2) {
        if (bytes[i] == 0) ++evenZeros;
        if (bytes[i + 1] == 0) ++oddZeros;
    }
    std::size_t pairs = n / 2;
    if (pairs < 8) return {};  // too little to tell
    if (oddZeros * 5 >= pairs && evenZeros * 20 <= oddZeros) return "UTF-16LE";
    if (evenZeros * 5 >= pairs && oddZeros * 20 <= evenZeros) return "UTF-16BE";
    return {};
}

bool Has(std::string_view s, std::string_view part) { return s.find(part) != s.npos; }

// The charset of a 7-bit text by the escape sequences that switch it to its other
// character sets, "" for none.
std::string Iso2022Charset(std::string_view s) {
    // JIS X 0213 planes (the 2000 and 2004 editions), which ISO-2022-JP-3 reads.
    if (Has(s, "\x1b$(O") || Has(s, "\x1b$(P") || Has(s, "\x1b$(Q")) return "ISO-2022-JP-3";
    if (Has(s, "\x1b$B") || Has(s, "\x1b$@") || Has(s, "\x1b$(D")) return "ISO-2022-JP";
    if (Has(s, "\x1b$)C")) return "ISO-2022-KR";
    return {};
}

bool IsAscii(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return (c & 0x80) == 0; });
}

// True when rest is the beginning of a UTF-8 character whose last bytes are missing.
bool IsCutUtf8Char(std::string_view rest) {
    if (rest.empty() || rest.size() > 3) return false;
    unsigned char lead = static_cast<unsigned char>(rest[0]);
    std::size_t need = lead >= 0xF0 && lead <= 0xF4   ? 4
                       : lead >= 0xE0 && lead <= 0xEF ? 3
                       : lead >= 0xC2 && lead <= 0xDF ? 2
                                                      : 0;
    if (rest.size() >= need) return false;
    for (std::size_t i = 1; i < rest.size(); ++i)
        if ((static_cast<unsigned char>(rest[i]) & 0xC0) != 0x80) return false;
    return true;
}

// The character beyond U+FFFF that a pair of UTF-16 surrogates written as two three-byte
// UTF-8 sequences at the start of bytes stands for (what antiword writes for such a
// character); 0 when bytes do not start with such a pair.
char32_t SurrogatePairAt(std::string_view bytes) {
    if (bytes.size() < 6) return 0;
    auto b = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    if (b(0) != 0xED || b(1) < 0xA0 || b(1) > 0xAF || (b(2) & 0xC0) != 0x80 || b(3) != 0xED ||
        b(4) < 0xB0 || b(4) > 0xBF || (b(5) & 0xC0) != 0x80)
        return 0;
    char32_t high = (b(1) & 0x0F) << 6 | (b(2) & 0x3F);  // the ten bits of each half
    char32_t low = (b(4) & 0x0F) << 6 | (b(5) & 0x3F);
    return 0x10000 + (high << 10 | low);
}

// True when bytes start with one half of a surrogate pair in UTF-8 form, which only a
// writer of UTF-8 leaves (a pair it cut, a lone half in the document).
bool StartsWithSurrogateHalf(std::string_view bytes) {
    return bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xED &&
           (static_cast<unsigned char>(bytes[1]) & 0xE0) == 0xA0 &&
           (static_cast<unsigned char>(bytes[2]) & 0xC0) == 0x80;
}

// Appends bytes to out with each surrogate pair in UTF-8 form as the one character it
// stands for.
void AppendJoiningSurrogatePairs(std::string_view bytes, std::string& out) {
    std::size_t from = 0;
    for (std::size_t at = bytes.find('\xED'); at != std::string_view::npos;
         at = bytes.find('\xED', at)) {
        char32_t c = SurrogatePairAt(bytes.substr(at));
        if (c == 0) {
            ++at;
            continue;
        }
        out.append(bytes.substr(from, at - from));
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
        at += 6;
        from = at;
    }
    out.append(bytes.substr(from));
}

// The character that the well-formed UTF-8 sequence seq stands for.
char32_t Utf8CodePoint(std::string_view seq) {
    auto b = [&](std::size_t i) {
        return static_cast<char32_t>(static_cast<unsigned char>(seq[i]));
    };
    switch (seq.size()) {
        case 2:
            return (b(0) & 0x1F) << 6 | (b(1) & 0x3F);
        case 3:
            return (b(0) & 0x0F) << 12 | (b(1) & 0x3F) << 6 | (b(2) & 0x3F);
        case 4:
            return (b(0) & 0x07) << 18 | (b(1) & 0x3F) << 12 | (b(2) & 0x3F) << 6 | (b(3) & 0x3F);
        default:
            return SurrogatePairAt(seq);
    }
}

bool IsAsciiCapital(unsigned char c) { return c >= 'A' && c <= 'Z'; }

// True when c, with the bytes before and after it, is a character that text hardly ever
// holds but that a code-page text read as UTF-8 forms by chance: a C1 control, a
// symbol of the supplements to mathematics and arrows (a Cyrillic word in code page
// 866), an IPA letter or modifier between two capitals (a capital and a curly quote of
// Windows-1252 as in "RENÉ’S").
bool IsUnlikelyInText(char32_t c, unsigned char before, unsigned char after) {
    if (c >= 0x80 && c <= 0x9F) return true;
    if ((c >= 0x27C0 && c <= 0x27FF) || (c >= 0x2900 && c <= 0x2AFF)) return true;
    return c >= 0x250 && c <= 0x2FF && IsAsciiCapital(before) && IsAsciiCapital(after);
}

// True when bytes are UTF-8 but for a few stray bytes (a Latin-1 letter pasted among
// UTF-8, a character cut off, a tool's slip): the bytes of well-formed characters beyond
// ASCII (surrogates in UTF-8 form among them, in pairs or alone) are at least four times
// the bytes of none. Text in a single-byte or East Asian code page seldom forms such a
// character, and its other bytes beyond ASCII outnumber those that do; the characters
// such text forms by chance but text hardly holds do not count for UTF-8.
bool IsMostlyUtf8(std::string_view bytes) {
    if (ValidUtf8PrefixLength(bytes) == bytes.size()) return true;
    std::size_t wellFormed = 0, stray = 0;
    for (std::size_t i = 0; i < bytes.size();) {
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            ++i;
            continue;
        }
        std::string_view rest = bytes.substr(i);
        std::size_t n = SurrogatePairAt(rest) != 0      ? 6
                        : StartsWithSurrogateHalf(rest) ? 3
                                                        : ValidUtf8CharLength(rest);
        if (n == 0) {
            ++stray;
            ++i;
            continue;
        }
        unsigned char before = i > 0 ? static_cast<unsigned char>(bytes[i - 1]) : 0;
        unsigned char after = i + n < bytes.size() ? static_cast<unsigned char>(bytes[i + n]) : 0;
        if (!IsUnlikelyInText(Utf8CodePoint(rest.substr(0, n)), before, after)) wellFormed += n;
        i += n;
    }
    return 4 * stray <= wellFormed;
}

// The JIS X 0213 charset that reads the characters a Microsoft Japanese table lacks
// (Shift_JIS-2004 and its kin), "" for other charsets.
std::string JisX0213Charset(const std::string& name) {
    if (name == "CP932") return "SHIFT_JISX0213";
    if (name == "EUC-JP-MS") return "EUC-JISX0213";
    if (name == "ISO-2022-JP") return "ISO-2022-JP-3";
    return {};
}

// Characters of the Private Use Area (U+E000-U+F8FF) in UTF-8 text.
std::size_t PrivateUseCount(std::string_view utf8) {
    std::size_t n = 0;
    for (std::size_t i = 0; i + 1 < utf8.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        unsigned char d = static_cast<unsigned char>(utf8[i + 1]);
        if (c == 0xEE || (c == 0xEF && d <= 0xA3)) ++n;
    }
    return n;
}

// Share of kana among the characters of UTF-8 text beyond ASCII, in percent.
std::size_t KanaPercent(std::string_view utf8) {
    std::size_t wide = 0, kana = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c < 0xC0) continue;  // ASCII or a continuation byte
        ++wide;
        // U+3040-U+30FF: E3 81 80 to E3 83 BF.
        if (c == 0xE3 && i + 1 < utf8.size()) {
            unsigned char d = static_cast<unsigned char>(utf8[i + 1]);
            if (d >= 0x81 && d <= 0x83) ++kana;
        }
    }
    return wide == 0 ? 0 : kana * 100 / wide;
}

// Japanese text that uchardet misses (a few JIS X 0213 characters throw it off): the
// first Japanese charset that reads the start of the text whole, into text with kana.
std::string JapaneseByEvidence(std::string_view sample) {
    sample = sample.substr(0, 16 * 1024);
    for (const char* name : {"CP932", "EUC-JP-MS", "SHIFT_JISX0213", "EUC-JISX0213"}) {
        std::string out;
        if (CharsetConverter(name).Convert(sample, out) == 0 && KanaPercent(out) >= 20) return name;
    }
    return {};
}

// Share of the characters beyond ASCII in UTF-8 text that stand alone between ASCII
// characters, in percent. Chinese, Japanese and Korean run on; a Latin text misread in
// one of their charsets pairs each accented letter with the next byte into a lone
// ideograph ("il-ħadd" in Big5).
std::size_t LoneWidePercent(std::string_view utf8) {
    std::size_t wide = 0, lone = 0;
    bool asciiBefore = true;
    for (std::size_t i = 0; i < utf8.size();) {
        if (static_cast<unsigned char>(utf8[i]) < 0x80) {
            asciiBefore = true;
            ++i;
            continue;
        }
        std::size_t n = std::max<std::size_t>(1, ValidUtf8CharLength(utf8.substr(i)));
        ++wide;
        if (asciiBefore && (i + n >= utf8.size() || static_cast<unsigned char>(utf8[i + n]) < 0x80))
            ++lone;
        asciiBefore = false;
        i += n;
    }
    return wide == 0 ? 0 : lone * 100 / wide;
}

// Share of Hangul syllables (U+AC00-U+D7A3) among the characters of UTF-8 text beyond
// ASCII, in percent.
std::size_t HangulPercent(std::string_view utf8) {
    std::size_t wide = 0, hangul = 0;
    for (char ch : utf8) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (c < 0xC0) continue;  // ASCII or a continuation byte
        ++wide;
        if (c >= 0xEA && c <= 0xED) ++hangul;  // lead bytes of U+A000-U+DFFF
    }
    return wide == 0 ? 0 : hangul * 100 / wide;
}

// Korean in Johab, which uchardet does not know: the start of the text reads whole in
// it, as running Hangul.
bool KoreanJohabByEvidence(std::string_view sample) {
    sample = sample.substr(0, 16 * 1024);
    std::string out;
    return CharsetConverter("JOHAB").Convert(sample, out) == 0 && HangulPercent(out) >= 80 &&
           LoneWidePercent(out) < 50;
}

bool IsMultiByteCharset(const std::string& name) {
    if (name.starts_with("UTF") || name.starts_with("ISO-2022") || name.starts_with("EUC"))
        return true;
    for (const char* multiByte : {"CP932", "SHIFT_JIS", "CP949", "UHC", "JOHAB", "GBK", "GB18030",
                                  "GB2312", "HZ-GB-2312", "CP950", "BIG5", "BIG5-HKSCS"})
        if (name == multiByte) return true;
    return false;
}

// uchardet tells the Latin code pages apart poorly (plain German or French text comes
// back as ISO-8859-3 or ISO-8859-2); Windows-1252 is what such text most often is, so
// it is the guess that another code page's reading must beat.
bool IsWesternGuess(const std::string& name) {
    for (const char* latin : {"CP1252", "ISO-8859-1", "ISO-8859-2", "ISO-8859-3", "ISO-8859-4",
                              "ISO-8859-9", "ISO-8859-10", "ISO-8859-13", "ISO-8859-14",
                              "ISO-8859-15", "ISO-8859-16", "WINDOWS-1252"})
        if (name == latin) return true;
    return false;
}

}  // namespace

std::string CanonicalCharset(std::string_view name) {
    std::string n = LowerAscii(name);
    // Trim blanks and quotes that sloppy headers leave around the name.
    auto junk = [](char c) { return c == ' ' || c == '"' || c == '\'' || c == '\t'; };
    while (!n.empty() && junk(n.back())) n.pop_back();
    std::size_t first = 0;
    while (first < n.size() && junk(n[first])) ++first;
    n.erase(0, first);
    if (n.empty()) return {};
    if (n == "utf8" || n == "utf-8" || n == "unicode-1-1-utf-8") return "UTF-8";
    if (n == "shift_jis" || n == "shift-jis" || n == "sjis" || n == "x-sjis" || n == "ms_kanji" ||
        n == "windows-31j" || n == "cp932" || n == "ms932" || n == "csshiftjis")
        return "CP932";
    if (n == "euc-jp" || n == "x-euc-jp" || n == "eucjp" || n == "cseucpkdfmtjapanese")
        return "EUC-JP-MS";
    if (n == "iso-8859-1" || n == "latin1" || n == "l1" || n == "us-ascii" || n == "ascii" ||
        n == "iso_8859-1" || n == "iso8859-1" || n == "cp819" || n == "ansi_x3.4-1968")
        return "CP1252";
    if (n == "ks_c_5601-1987" || n == "euc-kr" || n == "ks_c_5601") return "CP949";
    if (n == "gb2312" || n == "x-gbk" || n == "gbk") return "GBK";
    if (n == "big5" || n == "big5-hkscs" || n == "x-x-big5") return "CP950";
    if (n == "unicode" || n == "utf-16") return "UTF-16";
    if (n.starts_with("x-mac-")) n.replace(0, 6, "mac-");
    if (n == "mac-roman" || n == "macintosh") return "MACINTOSH";
    return UpperAscii(n);
}

CharsetConverter::CharsetConverter(std::string_view charset) {
    std::string name = CanonicalCharset(charset);
    if (name == "UTF-8") {
        passThrough_ = true;
        return;
    }
    if (name.empty()) return;
    if (name.starts_with("UTF-16") || name == "UCS-2") unit_ = 2;
    if (name.starts_with("UTF-32") || name == "UCS-4") unit_ = 4;
    iconv_t cd = iconv_open("UTF-8", name.c_str());
    if (cd != reinterpret_cast<iconv_t>(-1)) cd_.reset(cd);
}

std::size_t CharsetConverter::Convert(std::string_view bytes, std::string& out) {
    if (passThrough_) {
        AppendJoiningSurrogatePairs(bytes, out);
        return 0;
    }
    if (!valid()) return bytes.size();
    std::size_t skipped = 0;
    iconv(cd_.get(), nullptr, nullptr, nullptr, nullptr);  // a fresh shift state for every piece
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    char buffer[16 * 1024];
    while (inLeft > 0) {
        char* o = buffer;
        std::size_t oLeft = sizeof buffer;
        std::size_t r = iconv(cd_.get(), &in, &inLeft, &o, &oLeft);
        out.append(buffer, static_cast<std::size_t>(o - buffer));
        if (r != static_cast<std::size_t>(-1)) break;
        if (errno == E2BIG) continue;
        if (errno == EILSEQ) {
            std::size_t skip = std::min(unit_, inLeft);
            in += skip;
            inLeft -= skip;
            skipped += skip;
            continue;
        }
        break;  // EINVAL: a sequence cut off at the end
    }
    char* o = buffer;
    std::size_t oLeft = sizeof buffer;
    iconv(cd_.get(), nullptr, nullptr, &o, &oLeft);  // close an open shift sequence
    out.append(buffer, static_cast<std::size_t>(o - buffer));
    return skipped;
}

bool LooksLikeWideText(std::string_view b) {
    if (b.starts_with("\xFF\xFE") || b.starts_with("\xFE\xFF") ||
        b.starts_with(std::string_view("\0\0\xFE\xFF", 4)))
        return true;
    return !WideCharsetByZeros(b).empty();
}

std::string_view WithoutZeroPadding(std::string_view bytes) {
    std::size_t zeros = bytes.find_first_not_of('\0');
    if (zeros == std::string_view::npos || zeros < 4) return bytes;
    // Whole groups of four keep a UTF-16 or UTF-32 text's characters aligned; what is left
    // of the run belongs to the text only when that is such a text.
    std::string_view text = bytes.substr(zeros & ~std::size_t{3});
    return LooksLikeWideText(text) ? text : bytes.substr(zeros);
}

std::string GuessCharset(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) return "UTF-8";
    if (bytes.starts_with(std::string_view("\xFF\xFE\0\0", 4))) return "UTF-32LE";
    if (bytes.starts_with(std::string_view("\0\0\xFE\xFF", 4))) return "UTF-32BE";
    if (bytes.starts_with("\xFF\xFE")) return "UTF-16LE";
    if (bytes.starts_with("\xFE\xFF")) return "UTF-16BE";
    std::string wide = WideCharsetByZeros(bytes);
    if (!wide.empty()) return wide;

    std::string_view sample = bytes.substr(0, kDetectionSample);
    std::size_t valid = ValidUtf8PrefixLength(sample);
    // A character cut off by the end of the sample (or of a truncated file) counts as valid
    // when the text before it already holds UTF-8 characters.
    if (valid == sample.size() ||
        (IsCutUtf8Char(sample.substr(valid)) && !IsAscii(sample.substr(0, valid)))) {
        std::string iso2022 = IsAscii(sample) ? Iso2022Charset(sample) : std::string();
        return iso2022.empty() ? "UTF-8" : iso2022;
    }
    // A few stray bytes do not make a UTF-8 text one of a code page.
    if (IsMostlyUtf8(sample)) return "UTF-8";

    std::string name = CanonicalCharset(DetectedByUchardet(sample));
    // The text is no UTF-8, whatever uchardet says; a Latin text that a CJK charset reads
    // as lone ideographs is no CJK text either.
    if (name == "UTF-8") name.clear();
    if (IsMultiByteCharset(name) && CharsetConverter(name).valid()) {
        std::string text;
        CharsetConverter(name).Convert(sample.substr(0, 16 * 1024), text);
        if (name.starts_with("UTF") || name.starts_with("ISO-2022") || LoneWidePercent(text) < 50)
            return name;
        name = "CP1252";
    }
    if (std::string japanese = JapaneseByEvidence(sample); !japanese.empty()) return japanese;
    if (KoreanJohabByEvidence(sample)) return "JOHAB";
    if (name.empty() || !CharsetConverter(name).valid()) return {};
    return MostPlausibleCodePage(sample, IsWesternGuess(name) ? "CP1252" : name);
}

std::string DetectCharset(std::string_view bytes) {
    std::string name = GuessCharset(bytes);
    // Where uchardet cannot tell, the letters may still.
    return name.empty() ? MostPlausibleCodePage(bytes.substr(0, kDetectionSample), "CP1252") : name;
}

std::string DecodeText(std::string_view bytes, std::string_view charset) {
    std::string name = CanonicalCharset(charset);
    // A declared Unicode charset still has its byte-order mark, which is no text. Text
    // declared as UTF-8 that is none (a mail client's wrong label on Latin-1) would lose
    // every accented letter; a few stray bytes in UTF-8 text do not make it none.
    if (name == "UTF-16" || name.empty() || (name == "UTF-8" && !IsMostlyUtf8(bytes)))
        name = DetectCharset(bytes);
    CharsetConverter converter(name);
    if (!converter.valid()) {
        name = DetectCharset(bytes);
        return DecodeText(bytes, name);
    }
    if (name == "UTF-8" && bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    if ((name == "UTF-16LE" && bytes.starts_with("\xFF\xFE")) ||
        (name == "UTF-16BE" && bytes.starts_with("\xFE\xFF")))
        bytes.remove_prefix(2);
    if ((name == "UTF-32LE" && bytes.starts_with(std::string_view("\xFF\xFE\0\0", 4))) ||
        (name == "UTF-32BE" && bytes.starts_with(std::string_view("\0\0\xFE\xFF", 4))))
        bytes.remove_prefix(4);
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 2);
    std::size_t skipped = converter.Convert(bytes, out);
    if (std::string x0213 = JisX0213Charset(name); !x0213.empty()) {
        // The Microsoft tables read JIS X 0213's extra rows as user-defined characters.
        std::size_t faults = skipped + PrivateUseCount(out);
        if (faults > 0) {
            std::string other;
            std::size_t otherFaults = CharsetConverter(x0213).Convert(bytes, other);
            if (otherFaults + PrivateUseCount(other) < faults) return other;
        }
    }
    return out;
}

std::string CodePageCharset(int codePage) {
    switch (codePage) {
        case 65001:
            return "UTF-8";
        case 10000:
            return "MACINTOSH";
        case 10001:
            return "CP932";  // Mac Japanese: close enough for its kanji
        case 10007:
            return "MAC-CYRILLIC";
        case 1200:
            return "UTF-16LE";
        case 20866:
            return "KOI8-R";
        case 21866:
            return "KOI8-U";
        case 1361:
            return "JOHAB";
        case 932:
        case 936:
        case 949:
        case 950:
        case 874:
        case 437:
        case 850:
        case 852:
        case 855:
        case 857:
        case 862:
        case 866:
            return "CP" + std::to_string(codePage);
        default:
            break;
    }
    if (codePage >= 1250 && codePage <= 1258) return "CP" + std::to_string(codePage);
    if (codePage >= 28591 && codePage <= 28606)
        return "ISO-8859-" + std::to_string(codePage - 28590);
    return {};
}

}  // namespace xdoc2txt
