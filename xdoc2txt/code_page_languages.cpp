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
    {"Kurdish", true, "êîûşç"},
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
    // Yiddish writes its vowels with Hebrew points.
    {"Yiddish", false, "יעןאנרטוְדלזגמשבקַָהכּפֿצסחתםוּ"},
    {"Arabic", false, "اليمونرتبهعفدكسقحجشطصزذثخضغظءةىأإآؤئـپچژگک"},
    {"Urdu", false, "اےیہرکنمیوتلسبدھپگجشںٹچزڑعخفقحڈصآطغضثظذژ"},
    {"Thai", false, "านอรกเมยงิดวัทสลต่้ีบคขหะปพใไจชโผำูุถศื็ษฉซญฐฑฒณฌภฟฝฆฎฏธฮ์ฤฦ๊๋ๆฯ"},
};

}  // namespace

std::span<const LanguageLetters> CodePageLanguages() { return kLanguages; }

}  // namespace xdoc2txt
