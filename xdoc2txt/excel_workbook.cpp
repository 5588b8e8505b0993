/*
 * Finds a workbook's BIFF records, either in an OLE compound file's stream or as a whole bare
 * file, and passes them to the record reader.
 */
#include "xdoc2txt/excel_workbook.h"

#include "xdoc2txt/biff_records.h"
#include "xdoc2txt/file_bytes.h"
#include "xdoc2txt/ole_stream.h"

namespace xdoc2txt {

ExcelWorkbook ExcelWorkbookToText(const std::string& path, TextSink& sink) {
    auto stream = ReadOleStream(path, {"Workbook", "Book"});
    if (!stream) {
        stream = ReadFileStart(path, kMaxWholeFileBytes);
        // A file that is neither an OLE workbook nor starts with a BIFF header gives Missing
        // rather than text.
        if (stream && !StartsWithBiffHeader(*stream)) stream.reset();
    }
    if (!stream) return ExcelWorkbook::Missing;
    return BiffRecordsToText(*stream, sink) ? ExcelWorkbook::Read : ExcelWorkbook::CutStrings;
}

}  // namespace xdoc2txt
