/*
 * Tests for the local time formats, with and without milliseconds, and for the replaceable clock
 * that `LocalNow` reads.
 */
#include <gtest/gtest.h>

#include "platform/local_time.h"

namespace {

TEST(LocalTime, FormatsAndTestClock) {
    const QDateTime t(QDate(2026, 3, 7), QTime(9, 5, 4, 21));
    EXPECT_EQ(platform::FormatStamp(t), "2026-03-07 09:05:04");
    EXPECT_EQ(platform::FormatHourMinute(t), "09:05");
    // The compact form adds milliseconds as three digits (21 becomes 021), which the stamp and
    // hour-minute forms leave out.
    EXPECT_EQ(platform::FormatCompact(t), "20260307090504021");
    platform::SetClockForTests([t] { return t; });
    EXPECT_EQ(platform::LocalNow(), t);
    // An empty function restores the real clock, so `LocalNow` no longer returns the fixed time.
    platform::SetClockForTests({});
    EXPECT_NE(platform::LocalNow(), t);
}

}  // namespace
