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

// The layout of the stamp of status lines and logs, as QDateTime::toString takes it:
// "yyyy-mm-dd hh:nn:ss" (nn = minutes). Each letter stands for one digit.
inline constexpr char kStampFormat[] = "yyyy-MM-dd HH:mm:ss";
// The stamp of time in that layout.
QString FormatStamp(const QDateTime& time);
// Whether text begins with a stamp in that layout (digits where it has letters, its
// other characters as they stand).
bool StartsWithStamp(QStringView text);
// "hh:nn", the scheduler's minute.
QString FormatHourMinute(const QDateTime& time);
// "yyyymmddhhnnsszzz", 17 digits, the base of the converter's temporary file names.
QString FormatCompact(const QDateTime& time);

}  // namespace platform
