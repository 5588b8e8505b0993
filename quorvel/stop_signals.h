// SIGTERM, SIGINT and SIGHUP during a run (a logout, a shutdown, Ctrl+C in a terminal).
// Ended where it stands, a run would leave its working and temporary files, a converter
// still running and a progress line as its last word. Instead the signal is only noted,
// and the run stops at its next step as an early stop does. The steps that must not be
// cut (the replacement of the index files, the last message) do not look, so they run to
// their end first. A second signal ends the run at once (platform/termination_signals.h),
// and a run stopped by a signal ends, after its clean-up, with that signal's status.
#pragma once

#include "platform/termination_signals.h"

// Catches the three signals for the life of the object, and notes them for as long; the
// previous handlers come back when it goes. One object at a time.
class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

private:
    platform::TerminationSignalActions previous_;
};

// Whether one of the signals came since the StopSignals object that lives now was made.
bool StopSignalReceived();

// The first of the signals that came, as StopSignalReceived says; 0 when none came.
int StopSignalNumber();

// Raised at the steps where a run may stop, once a signal came.
struct RunInterrupted {};

// Raises RunInterrupted when a stop signal came.
void StopIfSignalled();
