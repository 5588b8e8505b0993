// Writing and reading fendrik.ini for the settings dialog (see fendrik_ini.h).
#include "fendrik/core/fendrik_ini.h"

#include "platform/ini_file.h"
#include "platform/text_helpers.h"

namespace {

const QString kSection = "COMMON";

}  // namespace

QString FendrikIniPath(const QString& programFolder) { return programFolder + "fendrik.ini"; }

void WriteFendrikIni(const QString& path, const FendrikIniValues& values) {
    const platform::IniFile ini(path);
    ini.WriteString(kSection, "SCTYP", QString::number(values.ScheduleType));
    ini.WriteString(kSection, "TIME1", QString::number(values.Time1));
    ini.WriteString(kSection, "TIME2", QString::number(values.Time2));
    ini.WriteString(kSection, "TIME3", QString::number(values.Time3));
    ini.WriteString(kSection, "START", values.AutoStart ? "1" : "0");
    ini.WriteString(kSection, "TSTAY", values.StayInTray ? "1" : "0");
}

FendrikIniValues ReadFendrikIniForDialog(const QString& path) {
    const platform::IniFile ini(path);
    const auto read = [&](const char* key, const char* fallback, int conversionFallback) {
        return platform::StrToIntDef(ini.ReadString(kSection, key, fallback), conversionFallback);
    };
    FendrikIniValues values;
    values.ScheduleType = read("SCTYP", "3", 3);
    values.Time1 = read("TIME1", "0", 0);
    values.Time2 = read("TIME2", "0", 0);
    values.Time3 = read("TIME3", "0", 0);
    values.AutoStart = read("START", "1", 0) != 0;
    values.StayInTray = read("TSTAY", "1", 0) != 0;
    return values;
}
