// The scheduler's minute counting and its two rules; see update_schedule.h.
#include "fendrik/core/update_schedule.h"

#include "platform/local_time.h"
#include "platform/text_helpers.h"

namespace {
// Above this count the counter goes back to one day, so it never overflows and an
// after-start delay of more than a day comes back every 1441 minute changes.
constexpr int kCounterLimit = 2880;
constexpr int kCounterRestart = 1440;
}  // namespace

bool IsIndexUpdateDue(const UpdateSchedule& schedule, int& MinuteCounter, QString& LastMinuteText) {
    const QString text = platform::FormatHourMinute(platform::LocalNow());
    if (text == LastMinuteText) return false;
    LastMinuteText = text;
    ++MinuteCounter;
    // Hour and minute are compared as numbers, so a setting of 9 matches "09".
    const int hour = platform::StrToIntDef(text.mid(0, 2), 0);
    const int minute = platform::StrToIntDef(text.mid(3, 2), 0);

    bool due = false;
    if (schedule.ScheduleType == 1 && schedule.StartDelayMinutes == MinuteCounter)
        due = true;
    else if (schedule.ScheduleType == 2 && hour == schedule.DailyHour &&
             minute == schedule.DailyMinute)
        due = true;

    if (MinuteCounter > kCounterLimit) MinuteCounter = kCounterRestart;
    return due;
}
