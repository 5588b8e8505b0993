/*
 * Supplies the current local time, either from the system clock or from a function that a test has
 * installed, and formats times in the layouts the programs share. The installed clock is kept in a
 * static that LocalNow reads on each call, so setting it steers every later call until an empty
 * function is set again.
 */
#include "platform/local_time.h"

namespace platform {

namespace {
std::function<QDateTime()>& TestClock() {
    static std::function<QDateTime()> clock;
    return clock;
}
}  // namespace

QDateTime LocalNow() {
    // An empty std::function tests false, so with no test clock set the system clock is used.
    if (TestClock()) return TestClock()();
    return QDateTime::currentDateTime();
}

void SetClockForTests(std::function<QDateTime()> clock) { TestClock() = std::move(clock); }

QString FormatStamp(const QDateTime& time) { return time.toString(QLatin1String(kStampFormat)); }

bool StartsWithStamp(QStringView text) {
    const QLatin1StringView layout(kStampFormat);
    if (text.size() < layout.size()) return false;
    for (qsizetype i = 0; i < layout.size(); ++i) {
        const QChar wanted(layout[i]);
        const QChar c = text[i];
        // A letter of the layout accepts only an ASCII digit there; any other character, such as
        // "-" or ":", must stand exactly where the layout has it.
        if (wanted.isLetter() ? !(c >= u'0' && c <= u'9') : c != wanted) return false;
    }
    return true;
}

QString FormatHourMinute(const QDateTime& time) { return time.toString(QStringLiteral("HH:mm")); }

QString FormatCompact(const QDateTime& time) { return time.toString(QStringLiteral("yyyyMMddHHmmsszzz")); }

}  // namespace platform
