// Excel workbooks read here rather than by xls2csv: the files it gives nothing for or
// misreads.
#pragma once

#include <string>

#include "xdoc2txt/text_sink.h"

namespace xdoc2txt {

// What ExcelWorkbookToText found.
enum class ExcelWorkbook {
    Missing,     // no workbook stream
    Read,        // read whole
    CutStrings,  // read, with cell strings that state more than their records hold
};

// The cells of the workbook at path (a local 8-bit path): the "Workbook" or "Book"
// stream of an OLE compound file, or the whole file when it is a bare BIFF stream
// (Excel 2 to 4).
ExcelWorkbook ExcelWorkbookToText(const std::string& path, TextSink& sink);

}  // namespace xdoc2txt
