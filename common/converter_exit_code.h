// What the converter's exit code tells the index builder about its output. The index
// builder runs the converter through a shell script that sends the converter's standard
// output to a file; the script passes this code on. The converter's other exits are 0
// after any conversion, 1 for a file it cannot read and 2 for wrong use; the shell's own
// failures are 1 or 2, 126 and 127 when it cannot start a program, 128 and above for a
// signal. The codes below are none of these.
#pragma once

// The converter could not write all of its text (a full disk, a file-size limit, a
// closed pipe): what the output holds is cut and must not pass for the document's text,
// nor for a document the converter cannot read (1). 74 is EX_IOERR of <sysexits.h>.
inline constexpr int kConverterWriteFailedExitCode = 74;
// A module of the converter (one of its shared objects beside the program) could not be
// loaded: a library it needs is missing or was upgraded away. The documents it reads
// give no text, or text read wrongly, until the installation is repaired, so the index
// builder must not take what it gave for their text. 69 is EX_UNAVAILABLE of
// <sysexits.h>.
inline constexpr int kConverterModuleNotLoadedExitCode = 69;
// A tool that the converter starts for some formats (antiword, catdoc, xls2csv) could not
// be started for want of a process or of memory (a process limit reached): the text is
// not the document's, but the next conversion may well give it. A tool that is not
// installed is no such case. 75 is EX_TEMPFAIL of <sysexits.h>.
inline constexpr int kConverterToolNotStartedExitCode = 75;
