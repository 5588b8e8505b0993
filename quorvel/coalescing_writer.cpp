/*
 * Writes only the latest of a burst of replacements, once a window after the first one has passed.
 * A worker thread, started by the first pending replacement and kept until destruction, sleeps
 * until the due time. Every write_ call runs under mutex_, so Flush and the destructor write what
 * is pending at once, with no second write in between.
 */
#include "quorvel/coalescing_writer.h"

#include <system_error>

CoalescingWriter::CoalescingWriter(Write write, std::chrono::milliseconds window)
    : write_(std::move(write)), window_(window) {}

CoalescingWriter::~CoalescingWriter() {
    {
        std::lock_guard lock(mutex_);
        WritePendingLocked();
        stopping_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void CoalescingWriter::Replace(QByteArray contents) {
    std::unique_lock lock(mutex_);
    if (window_.count() <= 0) {
        write_(contents);
        return;
    }
    const bool first = !pending_.has_value();
    pending_ = std::move(contents);
    // Only the first replacement after a write sets due_: with a 500 ms window, replacements at 0
    // and 300 ms are written together, as the 300 ms content, at 500 ms.
    if (!first) return;
    due_ = std::chrono::steady_clock::now() + window_;
    if (!thread_.joinable()) {
        try {
            thread_ = std::thread([this] { WriteLoop(); });
        } catch (const std::system_error&) {
            // No room for the thread (its stack): the content is written at once instead,
            // as without a window, so that a progress line never stops the caller.
            WritePendingLocked();
            return;
        }
    }
    lock.unlock();
    changed_.notify_all();
}

void CoalescingWriter::Flush(const std::function<void()>& also) {
    std::lock_guard lock(mutex_);
    WritePendingLocked();
    if (also) also();
}

void CoalescingWriter::WritePendingLocked() {
    if (!pending_) return;
    const QByteArray contents = std::move(*pending_);
    pending_.reset();
    write_(contents);
}

void CoalescingWriter::WriteLoop() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (!pending_)
            changed_.wait(lock);
        else if (std::chrono::steady_clock::now() >= due_)
            WritePendingLocked();
        else
            changed_.wait_until(lock, due_);
    }
}
