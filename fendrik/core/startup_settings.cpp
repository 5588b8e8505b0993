#include "fendrik/core/startup_settings.h"

#include "fendrik/core/fendrik_ini.h"
#include "platform/autostart.h"
#include "platform/ini_file.h"
#include "platform/text_helpers.h"

namespace {

int ReadKey(const platform::IniFile& ini, const char* key, const char* missing, int fallback) {
    const QString text = ini.ReadString(QStringLiteral("COMMON"), QString::fromLatin1(key),
                                        QString::fromLatin1(missing));
    return platform::StrToIntDef(text, fallback);
}

}  // namespace

StartupSettings ReadStartupSettings(const QString& programFolder) {
    const platform::IniFile ini(FendrikIniPath(programFolder));
    StartupSettings settings;
    settings.ScheduleType = ReadKey(ini, "SCTYP", "3", 3);
    settings.StartDelayMinutes = ReadKey(ini, "TIME1", "0", 0);
    settings.DailyHour = ReadKey(ini, "TIME2", "0", 0);
    settings.DailyMinute = ReadKey(ini, "TIME3", "0", 0);
    settings.Start = ReadKey(ini, "START", "0", 0);
    settings.StayInTray = ReadKey(ini, "TSTAY", "0", 1);
    return settings;
}

void SyncAutostartEntry(int start, const QString& executablePath) {
    if (start == 1)
        platform::WriteAutostartEntry(executablePath);
    else
        platform::DeleteAutostartEntry();
}
