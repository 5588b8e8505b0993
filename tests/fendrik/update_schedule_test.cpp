// The scheduler's decision driven through simulated time: the layer's clock is
// replaced, the clock advances in 10-second ticks as FormHide's timer does, and the
// minute changes at which an update is due are collected.
#include "fendrik/core/update_schedule.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <vector>

#include "platform/local_time.h"

namespace {

// The scheduler's fields and a simulated clock that ticks every 10 seconds.
class SimulatedScheduler {
public:
    explicit SimulatedScheduler(QDateTime start) : now_(std::move(start)) {
        platform::SetClockForTests([this] { return now_; });
    }
    ~SimulatedScheduler() { platform::SetClockForTests({}); }

    // One timer tick, 10 seconds after the previous one (the first 10 s after start).
    bool Tick() {
        now_ = now_.addSecs(10);
        return IsIndexUpdateDue(schedule, MinuteCounter, LastMinuteText);
    }

    // Ticks until minuteChanges further changes of the minute have been counted and
    // returns the count of minute changes since start at which an update was due.
    std::vector<int> DueMinuteChanges(int minuteChanges) {
        std::vector<int> due;
        for (int seen = 0; seen < minuteChanges;) {
            const QString before = LastMinuteText;
            const bool start = Tick();
            if (LastMinuteText != before) ++seen, ++changes_;
            if (start) due.push_back(changes_);
        }
        return due;
    }

    QDateTime now() const { return now_; }

    UpdateSchedule schedule;
    int MinuteCounter = 0;
    QString LastMinuteText;

private:
    QDateTime now_;
    int changes_ = 0;
};

const QDateTime kMonday(QDate(2026, 3, 2), QTime(14, 37, 3));

struct DelayCase {
    int StartDelayMinutes;
    std::vector<int> due;  // minute changes since start at which an update is started
};

void PrintTo(const DelayCase& c, std::ostream* os) { *os << "delay " << c.StartDelayMinutes; }

class AfterStartRule : public ::testing::TestWithParam<DelayCase> {};

TEST_P(AfterStartRule, StartsAtTheCountedMinuteChanges) {
    SimulatedScheduler scheduler(kMonday);
    scheduler.schedule = {1, GetParam().StartDelayMinutes, 0, 0};
    EXPECT_EQ(scheduler.DueMinuteChanges(6000), GetParam().due);
}

INSTANTIATE_TEST_SUITE_P(Delays, AfterStartRule,
                         ::testing::Values(DelayCase{0, {}}, DelayCase{-5, {}}, DelayCase{1, {1}},
                                           DelayCase{1440, {1440}},
                                           DelayCase{1441, {1441, 2882, 4323, 5764}},
                                           DelayCase{2000, {2000, 3441, 4882}},
                                           DelayCase{2881, {2881, 4322, 5763}},
                                           DelayCase{2882, {}}));

TEST(SchedulerCounter, CountsEachMinuteOnceAndWrapsAfter2881) {
    SimulatedScheduler scheduler(kMonday);
    EXPECT_FALSE(scheduler.Tick());  // the first tick always sees a new minute
    EXPECT_EQ(scheduler.MinuteCounter, 1);
    EXPECT_EQ(scheduler.LastMinuteText, "14:37");
    for (int i = 0; i < 4; ++i) scheduler.Tick();  // 14:37:53 at most: same minute
    EXPECT_EQ(scheduler.MinuteCounter, 1);
    scheduler.Tick();  // 14:38:03
    EXPECT_EQ(scheduler.MinuteCounter, 2);
    EXPECT_EQ(scheduler.LastMinuteText, "14:38");

    scheduler.DueMinuteChanges(2878);
    EXPECT_EQ(scheduler.MinuteCounter, 2880);
    scheduler.DueMinuteChanges(1);
    EXPECT_EQ(scheduler.MinuteCounter, 1440);  // 2881 was tested, then set back
    scheduler.DueMinuteChanges(1);
    EXPECT_EQ(scheduler.MinuteCounter, 1441);
}

TEST(SchedulerCounter, ScheduleChangeDoesNotRestartTheCount) {
    SimulatedScheduler scheduler(kMonday);
    scheduler.schedule = {1, 10, 0, 0};
    EXPECT_EQ(scheduler.DueMinuteChanges(20), std::vector<int>{10});
    scheduler.schedule.StartDelayMinutes = 15;  // below the count of 20: not again soon
    EXPECT_EQ(scheduler.DueMinuteChanges(1400), std::vector<int>{});
    scheduler.schedule.StartDelayMinutes = 1500;  // ahead of the count: reached once
    EXPECT_EQ(scheduler.DueMinuteChanges(100), std::vector<int>{1500});
}

TEST(DailyRule, StartsOnTheFirstTickWhenStartedWithinTheMinute) {
    SimulatedScheduler scheduler(QDateTime(QDate(2026, 3, 2), QTime(9, 5, 30)));
    scheduler.schedule = {2, 0, 9, 5};
    EXPECT_TRUE(scheduler.Tick());   // 09:05:40, the first tick after start
    EXPECT_FALSE(scheduler.Tick());  // 09:05:50: same minute, not again
}

TEST(DailyRule, StartsOnceADayAtItsMinute) {
    SimulatedScheduler scheduler(kMonday);
    scheduler.schedule = {2, 0, 9, 5};
    std::vector<QString> starts;
    for (int tick = 0; tick < 3 * 24 * 360; ++tick)
        if (scheduler.Tick()) starts.push_back(scheduler.now().toString("yyyy-MM-dd HH:mm:ss"));
    EXPECT_EQ(starts, (std::vector<QString>{"2026-03-03 09:05:03", "2026-03-04 09:05:03",
                                            "2026-03-05 09:05:03"}));
}

TEST(DailyRule, OutOfRangeTimesAndOtherTypesNeverStart) {
    for (const UpdateSchedule schedule :
         {UpdateSchedule{2, 0, 24, 0}, UpdateSchedule{2, 0, 9, 60}, UpdateSchedule{2, 0, -1, 5},
          UpdateSchedule{3, 1, 9, 5}, UpdateSchedule{0, 1, 9, 5}, UpdateSchedule{4, 1, 9, 5}}) {
        SimulatedScheduler scheduler(kMonday);
        scheduler.schedule = schedule;
        EXPECT_EQ(scheduler.DueMinuteChanges(1500), std::vector<int>{})
            << schedule.ScheduleType << " " << schedule.DailyHour << ":" << schedule.DailyMinute;
    }
}

TEST(DailyRule, MidnightMatchesHourAndMinuteZero) {
    SimulatedScheduler scheduler(QDateTime(QDate(2026, 3, 2), QTime(23, 58, 55)));
    scheduler.schedule = {2, 0, 0, 0};
    EXPECT_EQ(scheduler.DueMinuteChanges(3), std::vector<int>{2});  // 23:59, 00:00, 00:01
}

}  // namespace
