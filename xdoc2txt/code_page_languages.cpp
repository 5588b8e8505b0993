// Letters by language, roughly in the order of their frequency in running text. Only
// what tells code pages apart matters here: which letters a language writes, and, for
// the alphabets that a code page maps wholly onto other letters (Cyrillic, Greek),
// which ones are common.
#include "xdoc2txt/code_page_languages.h"

namespace xdoc2txt {

namespace {

constexpr LanguageLetters kLanguages[] = {
    {"German", true, "äüößé"},
    {"French", true, "éàèêçôîûùëïâœæü"},
    {"Spanish", true, "óéíáñúü"},
    {"Portuguese", true, "ãçéáóêíõôúàâü"},
    {"Italian", true, "èàùòìéó"},
    {"Catalan", true, "àèéíòóúçïü"},
    {"Dutch", true, "ëéèïöüá"},
    {"Swedish", true, "äåöé"},
    {"Danish", true, "æøåé"},
    {"Finnish", true, "äöåšž"},
    {"Icelandic", true, "áðíéóúþæýö"},
    {"Polish", true, "łąęóśżćńź"},
    {"Czech", true, "áíéěýčřžšůúňťďó"},
    {"Slovak", true, "áíéýčžšúäôňľťďĺŕó"},
    {"Slovene", true, "čšžćđ"},
    {"Croatian", true, "čšžćđ"},
    {"Hungarian", true, "áéőöüóíúű"},
    // Legacy code pages wrote the cedilla forms; ISO-8859-16 has the proper comma forms.
    {"Romanian", true, "ăîâşţșț"},
    {"Turkish", true, "ışğçüöâî"},
    {"Latvian", true, "āēīūšžčņļķģŗō"},
    {"Lithuanian", true, "ėųšžąįūčę"},
    {"Estonian", true, "äõüöšž"},
    {"Maltese", true, "ħżġċàèìòùî"},
    {"Esperanto", true, "ĉĝŝĵĥŭ"},
    {"Welsh", true, "âŵŷôêîûéïëáàò"},
    {"Irish", true, "áéíóú"},
    // CP1258 writes most tone marks as combining characters after the letter.
    {"Vietnamese", true, "\u0301\u0300\u0323\u0309\u0303ơưôâêđăàáóíéúòìùõãýè"},
    {"Greek", false, "αοετιηνσρκπλμυάόίέδγωήύςχθφβώζξψϊΐϋΰ"},
    {"Russian", false, "оеаинтсрвлкмдпуяызьбгчйхжшюцщэфъё"},
    {"Ukrainian", false, "оаніивретсклудмпязьгбчйхшюцжєїщфґ"},
    {"Belarusian", false, "аоыенірстлвкдмпуяйзьчбгхцшжюэёфў"},
    {"Bulgarian", false, "оаеинтрсвлкдпмзъяубчгйжшцщхфюь"},
    {"Serbian", false, "аоеинсртјвлкудмпзгбчшћцжхњљђфџ"},
    {"Macedonian", false, "аоеинтрсвлкдпмзјуѓбчгшцжќхњљѕџф"},
    {"Hebrew", false, "יוהלאמרבתשנכעדקפחסגזצטףךןםץ"},
    {"Arabic", false, "اليمونرتبهعفدكسقحجشطصزذثخضغظءةىأإآؤئـپچژگک"},
    {"Thai", false, "านอรกเมยงิดวัทสลต่้ีบคขหะปพใไจชโผำูุถศื็ษฉซญฐฑฒณฌภฟฝฆฎฏธฮ์ฤฦ๊๋ๆฯ"},
};

// Western, Central European, South European, Baltic and Nordic, Celtic, Turkish,
// Vietnamese, Cyrillic, Greek, Hebrew, Arabic, Thai.
constexpr const char* kCodePages[] = {"CP1252",
                                      "ISO-8859-1",
                                      "ISO-8859-15",
                                      "CP1250",
                                      "ISO-8859-2",
                                      "IBM852",
                                      "MAC-CENTRALEUROPE",
                                      "ISO-8859-16",
                                      "ISO-8859-3",
                                      "ISO-8859-4",
                                      "ISO-8859-10",
                                      "ISO-8859-13",
                                      "CP1257",
                                      "ISO-8859-14",
                                      "CP1254",
                                      "ISO-8859-9",
                                      "CP1258",
                                      "CP1251",
                                      "KOI8-R",
                                      "KOI8-U",
                                      "IBM866",
                                      "ISO-8859-5",
                                      "MAC-CYRILLIC",
                                      "CP1253",
                                      "ISO-8859-7",
                                      "CP1255",
                                      "ISO-8859-8",
                                      "CP1256",
                                      "ISO-8859-6",
                                      "TIS-620",
                                      "CP874"};

}  // namespace

std::span<const LanguageLetters> CodePageLanguages() { return kLanguages; }

std::span<const char* const> SingleByteCodePages() { return kCodePages; }

}  // namespace xdoc2txt
