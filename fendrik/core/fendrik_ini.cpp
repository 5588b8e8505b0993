// Writing and reading fendrik.ini for the settings dialog (see fendrik_ini.h).
#include "fendrik/core/fendrik_ini.h"

#include "platform/ini_file.h"
#include "platform/text_helpers.h"

namespace {

// Every key of the file is read and written in this one section.
const QString kSection = "COMMON";

}  // namespace

QString FendrikIniPath(const QString& programFolder) { return programFolder + "fendrik.ini"; }

void WriteFendrikIni(const QString& path, const FendrikIniValues& values) {
    const platform::IniFile ini(path);
    ini.WriteString(kSection, "SCTYP", QString::number(values.ScheduleType));
    ini.WriteString(kSection, "TIME1", QString::number(values.Time1));
    ini.WriteString(kSection, "TIME2", QString::number(values.Time2));
    ini.WriteString(kSection, "TIME3", QString::number(values.Time3));
    // Booleans go out as "1" or "0", which the reader turns back into true and false through a
    // non-zero test.
    ini.WriteString(kSection, "START", values.AutoStart ? "1" : "0");
    ini.WriteString(kSection, "TSTAY", values.StayInTray ? "1" : "0");
}

int ReadFendrikIniNumber(const platform::IniFile& ini, const char* key, const char* missing,
                         int fallback) {
    // The missing text is converted as a stored value would be, and fallback applies only when the
    // text is not a whole number. For START, a missing key reads "1", which gives 1 and so ticked;
    // a stored "yes" gives the fallback 0, so unticked.
    return platform::StrToIntDef(ini.ReadString(kSection, key, missing), fallback);
}

FendrikIniValues ReadFendrikIniForDialog(const QString& path) {
    const platform::IniFile ini(path);
    FendrikIniValues values;
    // A missing SCTYP and a malformed one both end as 3.
    values.ScheduleType = ReadFendrikIniNumber(ini, "SCTYP", "3", 3);
    values.Time1 = ReadFendrikIniNumber(ini, "TIME1", "0", 0);
    values.Time2 = ReadFendrikIniNumber(ini, "TIME2", "0", 0);
    values.Time3 = ReadFendrikIniNumber(ini, "TIME3", "0", 0);
    // A missing START or TSTAY is ticked, but a malformed one is unticked.
    values.AutoStart = ReadFendrikIniNumber(ini, "START", "1", 0) != 0;
    values.StayInTray = ReadFendrikIniNumber(ini, "TSTAY", "1", 0) != 0;
    return values;
}
