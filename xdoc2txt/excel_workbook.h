// Excel workbooks read here rather than by xls2csv: the files it gives nothing for.
#pragma once

#include <string>

#include "xdoc2txt/text_sink.h"

namespace xdoc2txt {

// The cells of the workbook at path (a local 8-bit path): the "Workbook" or "Book"
// stream of an OLE compound file, or the whole file when it is a bare BIFF stream
// (Excel 2 to 4). Returns false when the file has no such stream.
bool ExcelWorkbookToText(const std::string& path, TextSink& sink);

}  // namespace xdoc2txt
