// The index builder `quorvel`: started by the search program as "quorvel -j", it runs
// one index update and ends. Without "-j" as its first argument it does nothing.
// The exit code is 0, unless a stop signal ended the run; the outcome is reported in
// filter/srep.txt.
#include "quorvel/run_program.h"

int main(int argc, char* argv[]) { return RunIndexBuilder(argc, argv, ConverterWait{}); }
