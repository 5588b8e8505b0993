// Writes of one file that a run replaces often (the progress line of srep.txt), where a
// content that the next one replaces within a short window need not reach the disk.
// Whatever stands longer is written by a helper thread at the end of the window; at
// most one write per window happens, however fast contents come.
#pragma once

#include <QByteArray>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

class CoalescingWriter {
public:
    using Write = std::function<void(const QByteArray& contents)>;

    // write puts contents on disk; it is called with no other write of this object
    // under way. A window of zero writes every content at once, on the caller's thread;
    // so does any window while the helper thread cannot be started.
    CoalescingWriter(Write write, std::chrono::milliseconds window);
    // Writes what is still pending.
    ~CoalescingWriter();
    CoalescingWriter(const CoalescingWriter&) = delete;
    CoalescingWriter& operator=(const CoalescingWriter&) = delete;

    // Replaces the pending contents. The first of a series is written at most one
    // window after it came, with whatever content is the latest then.
    void Replace(QByteArray contents);
    // Writes the pending contents now, if any; then runs also (a message that must
    // follow it), both before any later pending write.
    void Flush(const std::function<void()>& also = {});

private:
    void WriteLoop();
    void WritePendingLocked();

    const Write write_;
    const std::chrono::milliseconds window_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<QByteArray> pending_;
    std::chrono::steady_clock::time_point due_;
    bool stopping_ = false;
    std::thread thread_;  // started with the first pending content
};
