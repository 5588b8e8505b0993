// Contents replaced faster than a window: what a later one replaces within the window
// may be skipped; the latest is written within the window, before anything that must
// follow it, and at the end.
#include "quorvel/coalescing_writer.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <mutex>
#include <vector>

#include "tests/support/wait_until.h"

namespace {

using namespace std::chrono_literals;

// Keeps every write, for the test thread and the writer's helper thread alike.
class Recorder {
public:
    CoalescingWriter::Write Writer() {
        return [this](const QByteArray& contents) {
            std::lock_guard lock(mutex_);
            written_.push_back(contents);
        };
    }
    std::vector<QByteArray> Written() {
        std::lock_guard lock(mutex_);
        return written_;
    }
    // Waits (up to a generous limit) until something has been written.
    std::vector<QByteArray> WaitForAWrite() {
        testing_support::WaitUntil([this] { return !Written().empty(); });
        return Written();
    }

private:
    std::mutex mutex_;
    std::vector<QByteArray> written_;
};

using Written = std::vector<QByteArray>;

TEST(CoalescingWriter, WithoutAWindowEveryContentIsWrittenAtOnce) {
    Recorder recorder;
    CoalescingWriter writer(recorder.Writer(), 0ms);
    writer.Replace("a");
    writer.Replace("b");
    EXPECT_EQ(recorder.Written(), Written({"a", "b"}));
}

TEST(CoalescingWriter, TheLatestIsWrittenBeforeWhatMustFollowItAndAtTheEnd) {
    Recorder recorder;
    {
        CoalescingWriter writer(recorder.Writer(), 1h);
        writer.Replace("1");
        writer.Replace("2");
        EXPECT_EQ(recorder.Written(), Written());
        writer.Flush([&] { recorder.Writer()("message"); });
        writer.Flush();  // nothing pending: nothing written
        writer.Replace("3");
    }
    EXPECT_EQ(recorder.Written(), Written({"2", "message", "3"}));
}

TEST(CoalescingWriter, AContentThatStandsIsWrittenWithinTheWindow) {
    Recorder recorder;
    CoalescingWriter writer(recorder.Writer(), 5ms);
    writer.Replace("stands");
    EXPECT_EQ(recorder.WaitForAWrite(), Written({"stands"}));
}

TEST(CoalescingWriter, ContentsThatNeverStopComingStillReachTheDisk) {
    Recorder recorder;
    CoalescingWriter writer(recorder.Writer(), 5ms);
    QDeadlineTimer deadline(30'000);
    // Each replaces the previous one long before the window ends.
    for (int i = 0; recorder.Written().empty() && !deadline.hasExpired(); ++i)
        writer.Replace(QByteArray::number(i));
    EXPECT_FALSE(recorder.Written().empty());
}

}  // namespace
