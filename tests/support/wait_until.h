// Waiting for a condition, with or without the event loop: a test waits for what it
// expects, never for a fixed time, and the limit is only there to end a test whose
// condition never comes.
#pragma once

#include <functional>

namespace testing_support {

// A limit no healthy wait comes near, even on a machine loaded with parallel tests.
inline constexpr int kGenerousWaitMs = 60'000;

// Polls done() every few milliseconds until it is true or timeoutMs has passed; returns
// the last answer of done().
bool WaitUntil(const std::function<bool()>& done, int timeoutMs = kGenerousWaitMs);

// WaitUntil with the thread's event loop run before each look: for what the event loop
// brings about (a socket notifier, a timer).
bool RunEventsUntil(const std::function<bool()>& done, int timeoutMs = kGenerousWaitMs);

}  // namespace testing_support
