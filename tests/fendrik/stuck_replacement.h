// A run stopped in the middle of its replacement of the index (a suspended process, a
// hung network folder): it holds the run lock and its marker stands, for as long as the
// test wants. And a clock for the search program's waits whose sleep only moves its
// time on, so that a test sees how long the waits took without waiting.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <chrono>

#include "common/index_format.h"
#include "fendrik/core/index_read_guard.h"
#include "platform/file_lock.h"
#include "tests/support/test_files.h"

namespace page_testing {

class StuckReplacement {
public:
    // filterFolder ends with "/" and holds an index.
    explicit StuckReplacement(const QString& filterFolder) {
        const IndexFileNames names = IndexFileNamesIn(filterFolder);
        testing_support::WriteFileBytes(names.List + QStringLiteral(".replacing"), "111");
        EXPECT_EQ(lock_.tryLock(filterFolder + QLatin1String(kRunLockFileName)),
                  platform::ExclusiveFileLock::Result::Locked);
    }

private:
    platform::ExclusiveFileLock lock_;
};

class FakeWaitClock {
public:
    FakeWaitClock() {
        SetReplacementWaitClockForTests(
            {[this] { return now_; }, [this](std::chrono::milliseconds time) { now_ += time; }});
    }
    ~FakeWaitClock() { SetReplacementWaitClockForTests({}); }
    FakeWaitClock(const FakeWaitClock&) = delete;
    FakeWaitClock& operator=(const FakeWaitClock&) = delete;

    // The time the waits took since the clock was made.
    std::chrono::milliseconds Waited() const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(now_ - start_);
    }

private:
    const std::chrono::steady_clock::time_point start_{};
    std::chrono::steady_clock::time_point now_{};
};

}  // namespace page_testing
