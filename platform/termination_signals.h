// The signals that ask a program to end (SIGTERM at logout or shutdown, SIGHUP when its
// session goes, SIGINT from the terminal), caught so that the program ends through its
// own clean-up instead of dying where it stands. A signal the program was started to
// ignore (as nohup starts it) stays ignored: whoever started it asked for that. A second
// signal while the first is being handled ends the program at once, so that one stuck
// in its clean-up cannot hold up whoever asks it to end; only the hang-up that the end
// of a session sends right along with SIGTERM (systemd's SendSIGHUP) is taken as part of
// that SIGTERM, so that the clean-up still runs at a logout or a shutdown.
#pragma once

#include <QObject>
#include <array>
#include <csignal>
#include <functional>

namespace platform {

// The actions the three signals had, for RestoreTerminationSignals.
using TerminationSignalActions = std::array<struct sigaction, 3>;

// Has handler (which must be async-signal-safe) called for each of the three signals
// that is not ignored; reads and writes under way go on (SA_RESTART). The signals that
// came before count no more. Returns the actions they had.
TerminationSignalActions CatchTerminationSignals(void (*handler)(int));

// Puts back the actions that CatchTerminationSignals returned.
void RestoreTerminationSignals(const TerminationSignalActions& previous);

// Ends the process as signalNumber does by its default action, whatever action it has
// now, so that whoever started the program sees which signal ended it. Async-signal-safe.
[[noreturn]] void EndBySignal(int signalNumber);

// Calls end in context's thread, through its event loop, each time one of the caught
// signals arrives: the handler only writes a byte to a pipe, and a socket notifier on
// the pipe makes the call. Set up once per process, after the application object. False
// (the signals keep their actions) when the pipe cannot be set up.
bool CallOnTerminationSignals(QObject* context, std::function<void()> end);

}  // namespace platform
