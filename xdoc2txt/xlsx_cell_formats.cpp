// Number formats of SpreadsheetML (built-in ids and format codes) and the serial date.
#include "xdoc2txt/xlsx_cell_formats.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>

#include "xdoc2txt/xml_reader.h"

namespace xdoc2txt {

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
    using namespace std::chrono;
    // Day 60 is Excel's 29 February 1900, which never was; days before it count from
    // 31 December 1899, later ones from 30 December.
    const sys_days epoch = date1904    ? sys_days(year(1904) / January / 1)
                           : days < 60 ? sys_days(year(1899) / December / 31)
                                       : sys_days(year(1899) / December / 30);
    const year_month_day date(epoch + std::chrono::days(days));
    const int y = static_cast<int>(date.year());
    const unsigned month = static_cast<unsigned>(date.month()),
                   day = static_cast<unsigned>(date.day());
    char text[64];
    int hh = static_cast<int>(seconds / 3600), mm = static_cast<int>(seconds / 60 % 60),
        ss = static_cast<int>(seconds % 60);
    switch (kind) {
        case CellValueKind::Date:
            std::snprintf(text, sizeof text, "%04d-%02u-%02u", y, month, day);
            break;
        case CellValueKind::Time:
            std::snprintf(text, sizeof text, "%02d:%02d:%02d", hh, mm, ss);
            break;
        case CellValueKind::DateTime:
            std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d", y, month, day, hh, mm,
                          ss);
            break;
        case CellValueKind::Number:
            return {};
    }
    return text;
}

}  // namespace xdoc2txt
