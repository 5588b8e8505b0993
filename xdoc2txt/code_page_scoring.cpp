// Every candidate code page reads the bytes beyond ASCII; each reading is weighed, in
// rough log-likelihood units, against the letters of every language (a letter the
// language does not write costs much, a rare one a little), and against what no text
// has: bytes the code page does not define, symbols stuck to letters ("tr©s"), capitals
// after small letters, letters of two scripts inside a word and consonants between
// consonants ("bžsite"). Only bytes and their neighbours are counted, once; each code
// page then costs a pass over them.
#include "xdoc2txt/code_page_scoring.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "xdoc2txt/code_page_languages.h"
#include "xdoc2txt/code_page_tables.h"
#include "xdoc2txt/code_page_upper_half.h"

namespace xdoc2txt {

namespace {

constexpr double kOutOfAlphabet = -8;      // a letter the language does not write
constexpr double kUndefined = -10;         // a byte the code page lacks, or a C1 control
constexpr double kSymbol = -1.5;           // a symbol, rarer in text than a letter
constexpr double kPilcrow = -4;            // the pilcrow, rarer still; Greek has a capital there
constexpr double kLoneLetter = -3;         // a letter of Thai, Hebrew or Arabic as a word
constexpr double kStopInsideWord = -4;     // "vypr v¡": a space or a quote inside a word
constexpr double kSymbolByLetter = -5;     // a symbol touching a letter
constexpr double kCaseInsideWord = -4;     // a capital right after a small letter
constexpr double kScriptsInsideWord = -6;  // "Mañana" read as "Maρana"
constexpr double kClosingQuoteOpens = -4;  // "’νοιξη": a closing quote before a word
constexpr double kNoVowel = -3;            // "bžsite": a consonant where only a vowel fits

enum class Kind : std::uint8_t { Other, Neutral, Symbol, Undefined, Lower, Upper, Caseless };

bool IsLetter(Kind k) { return k == Kind::Lower || k == Kind::Upper || k == Kind::Caseless; }

struct Character {
    char32_t lower = 0;  // the letter in lower case
    Kind kind = Kind::Other;
};

// Letters of one word share a script; combining accents go with any.
enum class Script { Latin, Greek, Cyrillic, Hebrew, Arabic, Thai, Any };

Script ScriptOf(const Character& c) {
    char32_t l = c.lower;
    if (l >= 0x300 && l <= 0x36F) return Script::Any;
    if (l < 0x250 || (l >= 0x1E00 && l <= 0x1EFF)) return Script::Latin;
    if (l >= 0x370 && l <= 0x3FF) return Script::Greek;
    if (l >= 0x400 && l <= 0x4FF) return Script::Cyrillic;
    if (l >= 0x590 && l <= 0x5FF) return Script::Hebrew;
    if (l >= 0x600 && l <= 0x6FF) return Script::Arabic;
    return Script::Thai;  // the only other letters Classify knows
}

bool MixesScripts(const Character& a, const Character& b) {
    if (!IsLetter(a.kind) || !IsLetter(b.kind)) return false;
    Script x = ScriptOf(a), y = ScriptOf(b);
    return x != y && x != Script::Any && y != Script::Any;
}

Character Lower(char32_t c) { return {c, Kind::Lower}; }
Character Upper(char32_t lower) { return {lower, Kind::Upper}; }
// Scripts where capitals and small letters alternate in pairs, the small letter after its
// capital ("Żż" as much as "Ċċ").
Character Paired(char32_t c, bool evenIsUpper) {
    return (c % 2 == 0) == evenIsUpper ? Upper(c + 1) : Lower(c);
}

// Punctuation that stands inside words: apostrophes, hyphens, the Catalan middle dot.
// An ellipsis often runs on into the next word ("Wait…what").
bool JoinsWords(char32_t c) {
    return c == 0x2019 || c == 0x2010 || c == 0x2011 || c == 0xB7 || c == 0xB4 || c == 0x2026;
}

// What a character that a code page gives for a byte beyond ASCII is, for scoring.
Character Classify(char32_t c) {
    if (c == 0 || (c >= 0x80 && c < 0xA0)) return {0, Kind::Undefined};
    // The currency sign that texts hardly ever write, where other code pages have the euro.
    if (c == 0xA4) return {c, Kind::Undefined};
    // Spaces, quotes, dashes and other punctuation that may touch words.
    static constexpr char32_t kPunctuation[] = {0xA0,   0xA1,   0xAB,   0xB0,   0xB4,   0xB7,
                                                0xBB,   0xBF,   0x2022, 0x2026, 0x2039, 0x203A,
                                                0x05F3, 0x05F4, 0x060C, 0x061B, 0x061F};
    if (std::find(std::begin(kPunctuation), std::end(kPunctuation), c) != std::end(kPunctuation) ||
        (c >= 0x2010 && c <= 0x201F))
        return {c, Kind::Neutral};
    if (c >= 0xC0 && c <= 0xFF && c != 0xD7 && c != 0xF7)
        return c <= 0xDE ? Upper(c + 0x20) : Lower(c);
    if (c >= 0x100 && c <= 0x17F) {
        if (c == 0x130) return Upper(U'i');
        if (c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F) return Lower(c);
        if (c == 0x178) return Upper(0xFF);
        return Paired(c, c < 0x138 || (c >= 0x14A && c < 0x178));
    }
    if (c >= 0x218 && c <= 0x21B) return Paired(c, true);  // Ș ș Ț ț
    if (c >= 0x180 && c <= 0x24F) return Lower(c);
    if (c >= 0x1E00 && c <= 0x1EFF) return Paired(c, true);
    if (c >= 0x300 && c <= 0x36F) return {c, Kind::Caseless};  // combining accents
    if (c >= 0x386 && c <= 0x3CE && c != 0x387) {
        if (c == 0x386) return Upper(0x3AC);
        if (c >= 0x388 && c <= 0x38A) return Upper(c + 37);
        if (c == 0x38C) return Upper(0x3CC);
        if (c == 0x38E || c == 0x38F) return Upper(c + 63);
        if (c >= 0x391 && c <= 0x3AB) return Upper(c + 32);
        if (c == 0x390 || c >= 0x3AC) return Lower(c);
    }
    if (c >= 0x400 && c <= 0x40F) return Upper(c + 80);
    if (c >= 0x410 && c <= 0x42F) return Upper(c + 32);
    if (c >= 0x430 && c <= 0x45F) return Lower(c);
    if (c >= 0x460 && c <= 0x4FF) return Paired(c, true);
    // Hebrew letters and points, Arabic letters and marks, Thai.
    if ((c >= 0x5B0 && c <= 0x5EA) || (c >= 0x620 && c <= 0x65F) || (c >= 0x66E && c <= 0x6D3) ||
        (c >= 0xE01 && c <= 0xE4E && c != 0xE3F))
        return {c, Kind::Caseless};
    return {c, Kind::Symbol};
}

// Byte classes: the 128 bytes beyond ASCII, then ASCII small letters, capitals, the rest.
constexpr int kAsciiLower = 128, kAsciiUpper = 129, kAsciiOther = 130, kClasses = 131;

int ClassOf(unsigned char b) {
    if (b >= 0x80) return b - 0x80;
    if (b >= 'a' && b <= 'z') return kAsciiLower;
    if (b >= 'A' && b <= 'Z') return kAsciiUpper;
    return kAsciiOther;
}

struct TextCounts {
    std::array<std::uint32_t, 128> high{};        // bytes 0x80-0xFF
    std::array<std::uint32_t, 128> lone{};        // the same between ASCII non-letters
    std::array<std::uint32_t, 128> inner{};       // the same between ASCII letters
    std::array<std::uint32_t, 128> start{};       // the same where a word starts
    std::array<std::uint32_t, 128> amid{};        // the same between ASCII consonants
    std::array<std::uint32_t, 128> amidAfterG{};  // of those, the ones after a g
    std::size_t highTotal = 0;
    struct Pair {
        std::uint8_t first, second;  // byte classes
        std::uint32_t count;
    };
    std::vector<Pair> pairs;  // neighbours of which at least one is beyond ASCII
};

// y counts as a vowel, as it is in Czech and Polish.
bool IsAsciiConsonant(char c) {
    c = static_cast<char>(c | 0x20);
    return c >= 'a' && c <= 'z' && std::string_view("aeiouy").find(c) == std::string_view::npos;
}

// Latin vowels beyond ASCII, in lower case.
bool IsLatinVowel(char32_t lower) {
    static constexpr std::u32string_view kVowels =
        U"áàâäãåæāăąéèêëēĕėęěíìîïĩīĭįıóòôöõøōŏőœúùûüũūŭůűųýÿŷơư";
    return kVowels.find(lower) != std::u32string_view::npos;
}

TextCounts Count(std::string_view s) {
    TextCounts counts;
    std::vector<std::uint32_t> pairs(kClasses * kClasses);
    int beforePrevious = kAsciiOther, previous = kAsciiOther;
    bool consonantBefore = false, consonant = false;
    bool gBefore = false, g = false;
    for (char ch : s) {
        int c = ClassOf(static_cast<unsigned char>(ch));
        bool isConsonant = IsAsciiConsonant(ch);
        if (previous < 128 && consonantBefore && isConsonant) {
            ++counts.amid[previous];
            if (gBefore) ++counts.amidAfterG[previous];
        }
        consonantBefore = consonant;
        consonant = isConsonant;
        gBefore = g;
        g = (ch | 0x20) == 'g';
        if (c < 128) ++counts.high[c];
        if (c < 128 || previous < 128) ++pairs[previous * kClasses + c];
        if (previous < 128 && beforePrevious == kAsciiOther && c == kAsciiOther)
            ++counts.lone[previous];
        if (previous < 128 && beforePrevious == kAsciiOther && c != kAsciiOther)
            ++counts.start[previous];
        if (previous < 128 && beforePrevious != kAsciiOther && beforePrevious >= 128 &&
            c != kAsciiOther && c >= 128)
            ++counts.inner[previous];
        beforePrevious = previous;
        previous = c;
    }
    for (auto n : counts.high) counts.highTotal += n;
    for (int i = 0; i < kClasses * kClasses; ++i)
        if (pairs[i] != 0)
            counts.pairs.push_back({static_cast<std::uint8_t>(i / kClasses),
                                    static_cast<std::uint8_t>(i % kClasses), pairs[i]});
    return counts;
}

// The characters of a code page's bytes, by byte class.
using Reading = std::array<Character, kClasses>;

template <typename Characters>
Reading ReadingOf(const Characters& upperHalf) {
    Reading reading;
    for (int b = 0; b < 128; ++b) reading[b] = Classify(upperHalf[b]);
    reading[kAsciiLower] = {U'a', Kind::Lower};
    reading[kAsciiUpper] = {U'a', Kind::Upper};
    reading[kAsciiOther] = {0, Kind::Other};
    return reading;
}

// A language's letters with their weights: from 0 for the most frequent down to -3.
struct LetterWeights {
    bool latinScript;
    std::vector<std::pair<char32_t, double>> weights;  // sorted by letter

    double Of(char32_t lower) const {
        if (lower < 0x80) return latinScript ? 0 : kOutOfAlphabet;
        auto it = std::lower_bound(weights.begin(), weights.end(), std::make_pair(lower, -1e9));
        return it != weights.end() && it->first == lower ? it->second : kOutOfAlphabet;
    }
};

std::vector<char32_t> Utf8Letters(std::string_view s) {
    std::vector<char32_t> letters;
    for (std::size_t i = 0; i < s.size();) {
        unsigned char b = static_cast<unsigned char>(s[i]);
        int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        char32_t c = n == 1 ? b : b & (0x7F >> n);
        for (int k = 1; k < n && i + k < s.size(); ++k) c = c << 6 | (s[i + k] & 0x3F);
        letters.push_back(c);
        i += n;
    }
    return letters;
}

const std::vector<LetterWeights>& AllLetterWeights() {
    static const std::vector<LetterWeights> all = [] {
        std::vector<LetterWeights> list;
        for (const LanguageLetters& language : CodePageLanguages()) {
            std::vector<char32_t> letters = Utf8Letters(language.letters);
            LetterWeights w{language.latinScript, {}};
            for (std::size_t r = 0; r < letters.size(); ++r)
                w.weights.emplace_back(letters[r], -3.0 * r / letters.size());
            std::sort(w.weights.begin(), w.weights.end());
            list.push_back(std::move(w));
        }
        return list;
    }();
    return all;
}

double Score(const TextCounts& counts, const Reading& reading) {
    double penalties = 0;
    for (int b = 0; b < 128; ++b) {
        if (reading[b].kind == Kind::Undefined) penalties += kUndefined * counts.high[b];
        if (reading[b].kind == Kind::Symbol)
            penalties += (reading[b].lower == 0xB6 ? kPilcrow : kSymbol) * counts.high[b];
        if (reading[b].kind == Kind::Caseless) penalties += kLoneLetter * counts.lone[b];
        if (reading[b].kind == Kind::Neutral && !JoinsWords(reading[b].lower))
            penalties += kStopInsideWord * counts.inner[b];
        if (reading[b].lower == 0x2019) penalties += kClosingQuoteOpens * counts.start[b];
        if (IsLetter(reading[b].kind) && ScriptOf(reading[b]) == Script::Latin &&
            !IsLatinVowel(reading[b].lower)) {
            // Maltese writes its ħ between consonants in "għ", which lengthens the vowel
            // before it ("tagħna", "jagħmlu").
            std::uint32_t amid = counts.amid[b];
            if (reading[b].lower == U'ħ') amid -= counts.amidAfterG[b];
            penalties += kNoVowel * amid;
        }
    }
    for (const auto& pair : counts.pairs) {
        Kind a = reading[pair.first].kind, b = reading[pair.second].kind;
        if (MixesScripts(reading[pair.first], reading[pair.second]))
            penalties += kScriptsInsideWord * pair.count;
        if (a == Kind::Lower && b == Kind::Upper) penalties += kCaseInsideWord * pair.count;
        if ((IsLetter(a) && b == Kind::Symbol) || (a == Kind::Symbol && IsLetter(b)))
            penalties += kSymbolByLetter * pair.count;
    }
    double best = -1e300;
    for (const LetterWeights& language : AllLetterWeights()) {
        double letters = 0;
        for (int b = 0; b < 128; ++b)
            if (counts.high[b] != 0 && IsLetter(reading[b].kind))
                letters += language.Of(reading[b].lower) * counts.high[b];
        best = std::max(best, letters);
    }
    return penalties + best;
}

// "WINDOWS-1250" and "CP1250" are one code page.
std::string SameName(std::string name) {
    if (name.starts_with("WINDOWS-")) name.replace(0, 8, "CP");
    return name;
}

// The script that most letters of a reading belong to.
Script ScriptOfReading(const Reading& reading) {
    std::array<int, static_cast<int>(Script::Any)> letters{};
    for (int b = 0x20; b < 128; ++b)  // bytes 0xA0-0xFF, where every code page has its letters
        if (IsLetter(reading[b].kind) && ScriptOf(reading[b]) != Script::Any)
            ++letters[static_cast<int>(ScriptOf(reading[b]))];
    return static_cast<Script>(std::max_element(letters.begin(), letters.end()) - letters.begin());
}

// How many bytes of the text two readings read as different characters.
std::uint32_t DifferingBytes(const TextCounts& counts, const Reading& a, const Reading& b) {
    std::uint32_t n = 0;
    for (int c = 0; c < 128; ++c)
        if (a[c].lower != b[c].lower || a[c].kind != b[c].kind) n += counts.high[c];
    return n;
}

}  // namespace

std::string MostPlausibleCodePage(std::string_view sample, const std::string& guess) {
    TextCounts counts = Count(sample);
    if (counts.highTotal == 0) return guess;
    const std::string guessName = SameName(guess);
    const CodePageTable* guessTable = nullptr;
    for (const CodePageTable& table : SingleByteCodePages())
        if (table.name == guessName) guessTable = &table;
    const Reading guessReading =
        guessTable ? ReadingOf(guessTable->high) : ReadingOf(UpperHalfFromIconv(guessName.c_str()));
    const Script guessScript = ScriptOfReading(guessReading);
    // The detector tells scripts other than Latin apart well, by pairs of letters, where
    // the letters alone of a short text may not (Hebrew read as Cyrillic): code pages of
    // another such script are not weighed against its guess.
    const bool latinGuess = guessScript == Script::Latin;
    const double guessScore = Score(counts, guessReading);
    Reading windowsReading{}, bestReading{};
    double windowsScore = 0, bestScore = -1e300;
    std::string best;
    for (const CodePageTable& table : SingleByteCodePages()) {
        Reading reading = ReadingOf(table.high);
        Script script = ScriptOfReading(reading);
        if (!latinGuess && script != Script::Latin && script != guessScript) continue;
        double score = Score(counts, reading);
        if (table.name == std::string_view("CP1252")) {
            windowsScore = score;
            windowsReading = reading;
        }
        if (score > bestScore) {
            bestScore = score;
            best = table.name;
            bestReading = reading;
        }
    }
    // The detector's guess stands where the letters leave it in doubt, and after it
    // Windows-1252, the code page of most such texts: the doubt grows with the bytes that
    // the readings tell apart, since the letters of most languages weigh nearly the same.
    auto margin = [&](const Reading& other) {
        return 2 + 0.05 * static_cast<double>(DifferingBytes(counts, bestReading, other));
    };
    if (bestScore <= guessScore + margin(guessReading)) return guess;
    if (bestScore <= windowsScore + margin(windowsReading)) return "CP1252";
    return best;
}

}  // namespace xdoc2txt
