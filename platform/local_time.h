// Local time as both programs format it. The clock can be replaced by tests, so that
// a scheduler can be driven through simulated minutes.
#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

namespace platform {

// The current local time: the system clock, or the test clock when one is set.
QDateTime LocalNow();

// Replaces the clock until called again with an empty function.
void SetClockForTests(std::function<QDateTime()> clock);

// "yyyy-mm-dd hh:nn:ss" (nn = minutes), the stamp of status lines and logs.
QString FormatStamp(const QDateTime& time);
// "hh:nn", the scheduler's minute.
QString FormatHourMinute(const QDateTime& time);
// "yyyymmddhhnnsszzz", 17 digits, the base of the converter's temporary file names.
QString FormatCompact(const QDateTime& time);

}  // namespace platform
