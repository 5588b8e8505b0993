// What the converter's exit code tells the index builder about its output. The index
// builder runs the converter through a shell script that sends the converter's standard
// output to a file; the script passes this code on.
#pragma once

// The converter could not write all of its text (a full disk, a file-size limit, a
// closed pipe): what the output holds is cut and must not pass for the document's text,
// nor for a document the converter cannot read (1). 74 is EX_IOERR of <sysexits.h>; no
// other exit of the converter uses it (0 after any conversion, 1 for a file it cannot
// read, 2 for wrong use), nor does the shell for its own failures (1 or 2, 126 and 127
// when it cannot start a program, 128 and above for a signal).
inline constexpr int kConverterWriteFailedExitCode = 74;
