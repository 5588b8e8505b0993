// The signals that ask a program to end (SIGTERM at logout or shutdown, SIGHUP when its
// session goes, SIGINT from the terminal) turned into a call in the event loop, so that
// the program ends through its own clean-up instead of dying where it stands. The
// handler only writes a byte to a pipe; a socket notifier on the pipe makes the call.
#pragma once

#include <QObject>
#include <functional>

namespace platform {

// Calls end in context's thread, through its event loop, each time one of the three
// signals arrives. Set up once per process, after the application object. False (the
// signals keep their default) when the pipe or a handler cannot be set up.
bool CallOnTerminationSignals(QObject* context, std::function<void()> end);

}  // namespace platform
