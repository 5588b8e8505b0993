// Number formats of SpreadsheetML (built-in ids and format codes) and the serial date.
#include "xdoc2txt/xlsx_cell_formats.h"

#include <cmath>
#include <cstdio>
#include <map>

#include "xdoc2txt/xml_reader.h"

namespace xdoc2txt {

namespace {

// Days from 1970-01-01 to the civil date y-m-d (proleptic Gregorian).
long DaysFromCivil(long y, unsigned m, unsigned d) {
    y -= m <= 2;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long>(doe) - 719468;
}

void CivilFromDays(long z, long& y, unsigned& m, unsigned& d) {
    z += 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = static_cast<long>(yoe) + era * 400 + (m <= 2);
}

}  // namespace

CellValueKind KindOfBuiltinFormat(int id) {
    if ((id >= 14 && id <= 17) || (id >= 27 && id <= 31) || id == 36 || (id >= 50 && id <= 54) ||
        id == 57 || id == 58)
        return CellValueKind::Date;
    if ((id >= 18 && id <= 21) || (id >= 32 && id <= 35) || id == 45 || id == 47 || id == 55 ||
        id == 56)
        return CellValueKind::Time;
    if (id == 22) return CellValueKind::DateTime;
    return CellValueKind::Number;  // 46, [h]:mm:ss, is a duration that may pass 24 hours
}

CellValueKind KindOfFormatCode(std::string_view code) {
    bool date = false, time = false, month = false;
    for (std::size_t i = 0; i < code.size(); ++i) {
        char c = code[i];
        if (c == ';') break;  // the first section decides
        if (c == '"') {
            std::size_t end = code.find('"', i + 1);
            if (end == std::string_view::npos) break;
            i = end;
        } else if (c == '\\' || c == '_' || c == '*') {
            ++i;  // a literal character, a blank as wide as one, a fill character
        } else if (c == '[') {
            std::size_t end = code.find(']', i + 1);
            if (end == std::string_view::npos) break;
            std::string_view inside = code.substr(i + 1, end - i - 1);
            // Elapsed hours, minutes or seconds: a duration, not a time of day.
            if (!inside.empty() && inside.find_first_not_of("hHmMsS") == std::string_view::npos)
                return CellValueKind::Number;
            i = end;
        } else if (c == 'y' || c == 'Y' || c == 'd' || c == 'D') {
            date = true;
        } else if (c == 'h' || c == 'H' || c == 's' || c == 'S') {
            time = true;
        } else if (c == 'm' || c == 'M') {
            month = true;
        }
    }
    // "General" holds none of these letters but e, n, r, a, l.
    if (month && !date && !time) date = true;  // "mmm": a month; "mm:ss" has its seconds
    if (date && time) return CellValueKind::DateTime;
    if (date) return CellValueKind::Date;
    if (time) return CellValueKind::Time;
    return CellValueKind::Number;
}

CellFormats ReadCellFormats(const std::string& stylesXml) {
    CellFormats formats;
    std::map<int, CellValueKind> custom;  // numFmtId -> kind of its format code
    auto reader = XmlReaderOver(stylesXml);
    bool inCellFormats = false;
    while (!reader.atEnd()) {
        auto token = reader.readNext();
        if (token == QXmlStreamReader::EndElement && reader.name() == QLatin1StringView("cellXfs"))
            inCellFormats = false;
        if (token != QXmlStreamReader::StartElement) continue;
        const auto attributes = reader.attributes();
        if (reader.name() == QLatin1StringView("numFmt")) {
            int id = attributes.value(QLatin1StringView("numFmtId")).toInt();
            QByteArray code = attributes.value(QLatin1StringView("formatCode")).toUtf8();
            custom[id] = KindOfFormatCode(std::string_view(code.constData(), code.size()));
        } else if (reader.name() == QLatin1StringView("cellXfs")) {
            inCellFormats = true;
        } else if (inCellFormats && reader.name() == QLatin1StringView("xf")) {
            int id = attributes.value(QLatin1StringView("numFmtId")).toInt();
            auto it = custom.find(id);
            formats.byStyle.push_back(it != custom.end() ? it->second : KindOfBuiltinFormat(id));
            reader.skipCurrentElement();
        }
    }
    return formats;
}

std::string SerialDateText(double serial, CellValueKind kind, bool date1904) {
    // Beyond 9999-12-31, or before the count begins, the number is no date.
    if (!(serial >= 0 && serial < 2958466)) return {};
    double wholeDays = std::floor(serial);
    long seconds = std::lround((serial - wholeDays) * 86400.0);
    long days = static_cast<long>(wholeDays);
    if (seconds >= 86400) {
        seconds -= 86400;
        ++days;
    }
    long epoch;
    if (date1904) {
        epoch = DaysFromCivil(1904, 1, 1);
    } else {
        // Day 60 is Excel's 29 February 1900, which never was; days before it count from
        // 31 December 1899, later ones from 30 December.
        epoch = DaysFromCivil(1899, 12, days < 60 ? 31 : 30);
    }
    long year;
    unsigned month, day;
    CivilFromDays(epoch + days, year, month, day);
    char text[64];
    int hh = static_cast<int>(seconds / 3600), mm = static_cast<int>(seconds / 60 % 60),
        ss = static_cast<int>(seconds % 60);
    switch (kind) {
        case CellValueKind::Date:
            std::snprintf(text, sizeof text, "%04ld-%02u-%02u", year, month, day);
            break;
        case CellValueKind::Time:
            std::snprintf(text, sizeof text, "%02d:%02d:%02d", hh, mm, ss);
            break;
        case CellValueKind::DateTime:
            std::snprintf(text, sizeof text, "%04ld-%02u-%02u %02d:%02d:%02d", year, month, day, hh,
                          mm, ss);
            break;
        case CellValueKind::Number:
            return {};
    }
    return text;
}

}  // namespace xdoc2txt
