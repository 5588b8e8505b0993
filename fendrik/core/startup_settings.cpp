// The start-up reading of fendrik.ini and the autostart entry that follows START; see
// startup_settings.h.
#include "fendrik/core/startup_settings.h"

#include "fendrik/core/fendrik_ini.h"
#include "platform/autostart.h"
#include "platform/ini_file.h"

StartupSettings ReadStartupSettings(const QString& programFolder) {
    const platform::IniFile ini(FendrikIniPath(programFolder));
    StartupSettings settings;
    // The third argument is the default for a missing key, the fourth the fallback for a value
    // that is not a whole number.
    settings.ScheduleType = ReadFendrikIniNumber(ini, "SCTYP", "3", 3);
    settings.StartDelayMinutes = ReadFendrikIniNumber(ini, "TIME1", "0", 0);
    settings.DailyHour = ReadFendrikIniNumber(ini, "TIME2", "0", 0);
    settings.DailyMinute = ReadFendrikIniNumber(ini, "TIME3", "0", 0);
    settings.Start = ReadFendrikIniNumber(ini, "START", "0", 0);
    // TSTAY alone differs: a missing key gives 0, a non-number gives 1.
    settings.StayInTray = ReadFendrikIniNumber(ini, "TSTAY", "0", 1);
    return settings;
}

void SyncAutostartEntry(int start, const QString& executablePath) {
    // Only exactly 1 writes the entry; 0, 2 or -1 delete it.
    if (start == 1)
        platform::WriteAutostartEntry(executablePath);
    else
        platform::DeleteAutostartEntry();
}
