// Times for the index builder's tests: seconds of a UTC calendar time, seconds of a
// local calendar time, and a time zone set for the length of a scope.
#pragma once

#include <QtGlobal>
#include <cstdlib>
#include <ctime>
#include <string>

namespace test_time {

inline std::tm Fields(int year, int month, int day, int hour, int minute, int second) {
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    fields.tm_isdst = -1;
    return fields;
}

inline qint64 UtcSeconds(int year, int month, int day, int hour, int minute, int second) {
    std::tm fields = Fields(year, month, day, hour, minute, second);
    return static_cast<qint64>(timegm(&fields));
}

// In the current local time zone (see ScopedTimeZone).
inline qint64 LocalSeconds(int year, int month, int day, int hour, int minute, int second) {
    std::tm fields = Fields(year, month, day, hour, minute, second);
    return static_cast<qint64>(mktime(&fields));
}

// Sets TZ (for example "JST-9", nine hours ahead of UTC) until the end of the scope.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        const char* saved = std::getenv("TZ");
        hadZone_ = saved != nullptr;
        if (saved) saved_ = saved;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedTimeZone() {
        if (hadZone_)
            setenv("TZ", saved_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    bool hadZone_ = false;
    std::string saved_;
};

}  // namespace test_time
