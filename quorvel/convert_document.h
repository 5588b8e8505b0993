// Conversion of one document to text: the converter filter/xdoc2txt writes the text of
// the document into a temporary file, by way of a small shell script that the index
// builder writes and runs in a process group of its own. The wait is bounded; at the
// limit the whole group is killed, and whatever the output file holds by then is used.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include "common/index_format.h"

// The converter's script and output files in the index builder's folder begin with
// this; a run's end deletes every file there whose name does, so none of the index
// builder's own files may.
inline constexpr char kConverterFilePrefix[] = "temp";

// The converter's output is cut at kMaxConvertedTextBytes (index_format.h). No file the
// converter writes may grow beyond this, far above what the run reads, so a
// converter that floods its output cannot fill the disk.
inline constexpr qint64 kMaxConverterFileBytes = qint64{64} << 20;
// What ConvertDocument returns when the converter is not whole: the shell finds no
// program it can run, or the converter cannot load a module of its own.
inline constexpr int kConverterNotInstalled = -2;
// What ConvertDocument returns when its script or the converter's output could not be
// written whole: the text is cut or missing, and storing it would pass it for the whole
// document.
inline constexpr int kConverterWriteFailed = -3;
// What ConvertDocument returns when no process could be made for the conversion (a
// process limit reached, no memory): the shell, the converter or a tool of the converter
// could not start.
inline constexpr int kConverterStartFailed = -4;

// How long a conversion may take: steps waits of stepMs each. Only tests shorten it.
struct ConverterWait {
    int steps = 31;
    int stepMs = 1000;
};

// bytes as one single-quoted shell word: every "'" becomes '\'' , so the word reaches
// the program unchanged whatever it holds (blanks, quotes, "$", backticks, newlines).
QByteArray ShellQuote(const QByteArray& bytes);

// The 20-character base of the temporary names: the time as "yyyymmddhhnnsszzz" and
// number (0-999) with three digits.
QString ConverterBaseName(const QDateTime& time, int number);

// The script that runs the converter: "#!/bin/sh", a change to exeFolder, and
// "./xdoc2txt -8" with the document path and its standard output sent to outputFile.
// The script ends with the converter's exit code, or with the converter's code for a
// failed write when the shell cannot open outputFile.
QByteArray ConverterScript(const QString& exeFolder, const QString& documentPath,
                           const QString& outputFile);

// Has the converter in exeFolder (ending with "/") convert documentPath and puts the
// normalised UTF-8 text at the start of buffer (at least kMaxConvertedTextBytes bytes).
// Returns the text's length: 0 when the converter wrote nothing or its output cannot be
// read; kConverterNotInstalled when the shell found no program it could run (it answers
// 126 or 127: not executable, a missing interpreter or shared library; the converter
// itself never exits with these) or the converter says that a module of its own did not
// load; kConverterStartFailed when the shell cannot be started, or cannot start the
// converter (it then ends with 2, which the converter gives only for a command line
// that the script never writes), or the converter could not start a tool it needed for
// the document; kConverterWriteFailed when the script cannot be
// written (buffer is then untouched) or the output could not be written whole (the
// converter says so, or a file-size limit ended it). Both temporary files are deleted
// when they can be.
int ConvertDocument(const QString& exeFolder, const QString& documentPath, char* buffer,
                    const ConverterWait& wait = {});
