// The text of legacy binary office files (.doc .xls .ppt) through Debian's tools made for
// them: antiword (catdoc when antiword cannot read the file or gives nothing but picture
// marks, and catdoc told the code page for a Word 6/95 file whose fonts declare one other
// than Western), xls2csv (the reader of excel_workbook.h when it gives nothing, fails by
// itself, or meets a cell string that states more than its record holds), and for .ppt
// the stream reader of powerpoint_text.h with catppt as its fallback. Each tool is started
// without a shell, with the document's path as one argument, and is ended when the
// conversion's deadline passes; its output becomes UTF-8.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "xdoc2txt/text_sink.h"

namespace xdoc2txt {

enum class LegacyOfficeKind { Word, Excel, PowerPoint };

// path: a local 8-bit path.
void LegacyOfficeToText(const std::string& path, LegacyOfficeKind kind, TextSink& sink);

// The text of antiword's (or catdoc's) output without its layout: the rules and padding
// of its tables (each line of a table becomes its cells' text with a blank between them)
// and its "[pic]" marks.
std::string WithoutWordToolLayout(std::string_view text);

// Runs program (looked up on PATH) with arguments, stdin from /dev/null and stderr
// discarded, and returns what it wrote to stdout (at most maxBytes; the program is ended
// when it writes more, or at sink's deadline). exitedCleanly tells whether it ended by
// itself with exit code 0. It stays in the converter's process group, so that the index
// builder, which stops that group when it gives up on the conversion, stops the tool with
// it. A tool that cannot be started for want of a process or memory is noted on sink
// (TextSink::NoteToolNotStarted) and named on stderr; a tool that is not installed gives
// nothing, as one that fails does.
std::string RunTool(const std::string& program, const std::vector<std::string>& arguments,
                    TextSink& sink, std::size_t maxBytes, bool& exitedCleanly);

}  // namespace xdoc2txt
