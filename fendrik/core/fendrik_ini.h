// fendrik.ini as the settings dialog keeps it: the search program's schedule,
// autostart and tray settings in the section COMMON, one key per profile call. The
// dialog has defaults of its own for missing keys, which differ from the start-up
// reader's for START and TSTAY; each reader keeps its own.
#pragma once

#include <QString>

namespace platform {
class IniFile;
}

struct FendrikIniValues {
    int ScheduleType = 3;    // SCTYP: 1 minutes after start, 2 daily at a time, 3 none
    int Time1 = 0;           // TIME1: minutes after start
    int Time2 = 0;           // TIME2: hour of the daily update
    int Time3 = 0;           // TIME3: minute of the daily update
    bool AutoStart = true;   // START
    bool StayInTray = true;  // TSTAY
};

// The path of the file in the program folder (which ends with "/").
QString FendrikIniPath(const QString& programFolder);

// Key of section COMMON read as a whole number: a missing key reads as the text
// missing, and a text that is not a whole number gives fallback. The two readers differ
// only in these defaults.
int ReadFendrikIniNumber(const platform::IniFile& ini, const char* key, const char* missing,
                         int fallback);

// Writes the six keys in the order SCTYP, TIME1, TIME2, TIME3, START, TSTAY, each as
// plain decimal. Throws platform::IniFileWriteError at the first key that cannot be
// written; the keys before it stay written.
void WriteFendrikIni(const QString& path, const FendrikIniValues& values);

// Reads the six keys with the dialog's defaults. A value that is not an integer gives
// 3 for SCTYP and 0 for the others (so START and TSTAY then read as not ticked).
// ScheduleType is passed on as read; the caller ignores values other than 1 to 3.
FendrikIniValues ReadFendrikIniForDialog(const QString& path);
