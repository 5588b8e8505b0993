// The cells of an Excel workbook stream of any BIFF version (2 to 8), for the workbooks
// that xls2csv gives nothing for: Excel 2 to 4 files, which are bare record streams
// without an OLE compound file around them, and streams written by other programs that
// it does not understand; and for those it misreads or fails on (legacy_office.h). Each
// sheet's name (where the workbook names its sheets) stands on a line of its own, then
// its cells row by row with a blank between them: strings, numbers written plainly (no
// number formats or dates), and the results of formulas.
#pragma once

#include <string_view>

#include "xdoc2txt/text_sink.h"

namespace xdoc2txt {

// True when bytes begin with a BIFF beginning-of-file record.
bool StartsWithBiffHeader(std::string_view bytes);

// stream: the workbook stream ("Workbook" or "Book" of an OLE file, or a bare BIFF file).
// Records that break off end the text there. Returns false when a cell's string (a shared
// string, a label, a formula's string result) states more characters or formatting than
// its record and continuations hold; it is read as far as they go.
bool BiffRecordsToText(std::string_view stream, TextSink& sink);

}  // namespace xdoc2txt
