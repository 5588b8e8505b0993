// What the search program reads from fendrik.ini at start-up and after every OK of
// the settings dialog, with the start-up reader's own defaults, and the autostart
// entry it keeps in step with START. (The settings dialog reads the same keys with
// defaults of its own.)
#pragma once

#include <QString>

struct StartupSettings {
    int ScheduleType = 3;       // SCTYP: 1 after start, 2 daily, 3 never
    int StartDelayMinutes = 0;  // TIME1
    int DailyHour = 0;          // TIME2
    int DailyMinute = 0;        // TIME3
    int Start = 0;              // START: 1 registers autostart
    int StayInTray = 0;         // TSTAY
};

// Reads section COMMON of programFolder + "fendrik.ini". A missing key takes its
// default; a key that is not a whole number takes its fallback, which for TSTAY is 1,
// not 0. A missing or unreadable file gives every default.
StartupSettings ReadStartupSettings(const QString& programFolder);

// Writes the autostart entry (executablePath + " -st") when start is exactly 1 and
// deletes it otherwise. Throws platform::AutostartWriteError when writing fails.
void SyncAutostartEntry(int start, const QString& executablePath);
