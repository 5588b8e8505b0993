// The index update scheduler's decision, apart from the hidden main form that owns its
// timer and fields. FormHide's 10-second timer calls IsIndexUpdateDue on every tick;
// the function notices each change of the clock's minute, counts it, and tells whether
// the after-start rule or the daily rule asks for an update at that minute.
#pragma once

#include <QString>

// The schedule settings as LoadSettings fills them from fendrik.ini.
struct UpdateSchedule {
    int ScheduleType = 3;  // 1 after start, 2 daily, anything else never
    int StartDelayMinutes = 0;
    int DailyHour = 0;
    int DailyMinute = 0;
};

// One scheduler tick at the local time of the layer's clock. When the clock's "hh:nn"
// differs from LastMinuteText, the change is counted into MinuteCounter and
// LastMinuteText, and the result is true when an update is to be started now. Both
// rules are tested before MinuteCounter wraps from above 2880 back to 1440 (the wrap
// happens before returning; starting an update does not read the counter). A tick
// within the same minute changes nothing and returns false. A start that the caller
// cannot make is not remembered: the rule asks again only at its next matching minute.
bool IsIndexUpdateDue(const UpdateSchedule& schedule, int& MinuteCounter, QString& LastMinuteText);
