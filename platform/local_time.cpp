#include "platform/local_time.h"

namespace platform {

namespace {
std::function<QDateTime()>& TestClock() {
    static std::function<QDateTime()> clock;
    return clock;
}
}  // namespace

QDateTime LocalNow() {
    if (TestClock()) return TestClock()();
    return QDateTime::currentDateTime();
}

void SetClockForTests(std::function<QDateTime()> clock) { TestClock() = std::move(clock); }

QString FormatStamp(const QDateTime& time) { return time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

QString FormatHourMinute(const QDateTime& time) { return time.toString(QStringLiteral("HH:mm")); }

QString FormatCompact(const QDateTime& time) { return time.toString(QStringLiteral("yyyyMMddHHmmsszzz")); }

}  // namespace platform
