// The whole of the index builder program, so that the program and a test copy of it
// with a shorter time limit for one conversion can share it.
#pragma once

#include "quorvel/build_index.h"

// Runs the program on its command line: one index update when the first argument is
// "-j", nothing otherwise. Returns 0; the outcome is reported in filter/srep.txt. A run
// stopped by SIGTERM, SIGINT or SIGHUP does not return: after its clean-up it ends with
// that signal's status.
int RunIndexBuilder(int argc, char* argv[], const ConverterWait& wait);
