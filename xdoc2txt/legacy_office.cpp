// Running the legacy-format tools, bounded in time and output.
#include "xdoc2txt/legacy_office.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/process_spawn.h"
#include "xdoc2txt/charset_conversion.h"
#include "xdoc2txt/excel_workbook.h"
#include "xdoc2txt/ole_stream.h"
#include "xdoc2txt/powerpoint_text.h"
#include "xdoc2txt/word6_code_page.h"

namespace xdoc2txt {

namespace {

bool HasVisibleText(const std::string& text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) > ' ') return true;
    return false;
}

// The code page that the fonts of a Word 6/95 file declare for its text (see
// word6_code_page.h); 0 for other files. Only a Word 6/95 main stream is read whole.
int DeclaredWord6CodePage(const std::string& path) {
    std::optional<std::string> header = ReadOleStream(path, {"WordDocument"}, kWordHeaderBytes);
    if (!header || !IsWord6Header(*header)) return 0;
    std::optional<std::string> stream = ReadOleStream(path, {"WordDocument"});
    return stream ? Word6CodePage(*stream) : 0;
}

// The text of the first Word tool that gives some, without the tools' layout. The
// check comes after the layout is gone: antiword gives only picture marks for some
// files whose text catdoc reads.
std::string WordText(const std::string& path, TextSink& sink, std::size_t maxBytes) {
    bool clean = false;
    std::string text;
    // antiword reads the 8-bit text of Word 6/95 as Western whatever its fonts; catdoc is
    // told the code page that they declare.
    if (int codePage = DeclaredWord6CodePage(path)) {
        text = WithoutWordToolLayout(
            RunTool("catdoc", {"-s", "cp" + std::to_string(codePage), "-d", "utf-8", "-w", path},
                    sink, maxBytes, clean));
        if (clean && HasVisibleText(text)) return text;
    }
    text = WithoutWordToolLayout(
        RunTool("antiword", {"-m", "UTF-8.txt", "-w", "0", path}, sink, maxBytes, clean));
    if (clean && HasVisibleText(text)) return text;
    // antiword reads Word 97 and later; catdoc also knows older files.
    return WithoutWordToolLayout(
        RunTool("catdoc", {"-d", "utf-8", "-w", path}, sink, maxBytes, clean));
}

}  // namespace

std::string WithoutWordToolLayout(std::string_view input) {
    // Picture marks are no text of the document.
    static constexpr std::string_view kPicture = "[pic]";
    std::string text;
    text.reserve(input.size());
    for (std::size_t from = 0;;) {
        std::size_t at = input.find(kPicture, from);
        text.append(input.substr(from, at - from));
        if (at == std::string_view::npos) break;
        text.push_back(' ');
        from = at + kPicture.size();
    }
    std::string result;
    result.reserve(text.size());
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        std::string_view line = std::string_view(text).substr(
            start, end == std::string::npos ? std::string::npos : end - start);
        if (line.size() >= 2 && line.front() == '|' && line.back() == '|') {
            // One line of a table: its cells' text with a blank between them.
            bool first = true;
            for (std::size_t from = 1; from < line.size();) {
                std::size_t bar = line.find('|', from);
                std::string_view cell = line.substr(from, bar - from);
                std::size_t a = cell.find_first_not_of(' ');
                if (a != std::string_view::npos) {
                    std::size_t b = cell.find_last_not_of(' ');
                    if (!first) result.push_back(' ');
                    result.append(cell.substr(a, b - a + 1));
                    first = false;
                }
                from = bar + 1;
            }
        } else {
            result.append(line);
        }
        if (end == std::string::npos) break;
        result.push_back('\n');
        start = end + 1;
    }
    return result;
}

std::string RunTool(const std::string& program, const std::vector<std::string>& arguments,
                    TextSink& sink, std::size_t maxBytes, bool& exitedCleanly) {
    std::vector<std::string> command{program};
    command.insert(command.end(), arguments.begin(), arguments.end());
    platform::CommandOutput output =
        platform::RunCommandForOutput(command, sink.deadline(), maxBytes);
    exitedCleanly = output.exitedCleanly;
    // A tool that is missing is a lasting part of the installation; one that could not be
    // had now would read the document another time, and its text must not be taken as
    // the document's in the meantime.
    if (platform::IsLackOfResources(output.startError)) {
        std::fprintf(stderr, "xdoc2txt: cannot start %s: %s\n", program.c_str(),
                     std::strerror(output.startError));
        sink.NoteToolNotStarted();
    }
    return std::move(output.text);
}

void LegacyOfficeToText(const std::string& path, LegacyOfficeKind kind, TextSink& sink) {
    // The tools' own output limit: what the sink can still take, and some to spare for
    // the layout blanks that the tools add.
    std::size_t maxBytes = 2 * kMaxOutputBytes;
    bool clean = false;
    std::string text;
    switch (kind) {
        case LegacyOfficeKind::Word:
            text = WordText(path, sink, maxBytes);
            break;
        case LegacyOfficeKind::Excel: {
            text = RunTool("xls2csv", {"-d", "utf-8", "-q", "0", "-c", "\t", path}, sink, maxBytes,
                           clean);
            // Read here: Excel 2 to 4 files and some streams of other programs, which xls2csv
            // gives nothing for; workbooks with a string that states more than its record
            // holds, where xls2csv reads on into memory that is no document's (other bytes
            // on every run); and those it crashes on, where its text ends where its output
            // buffer did.
            // It failed by itself, not stopped at the conversion's bounds.
            bool failed =
                !clean && text.size() < maxBytes && TextSink::Clock::now() < sink.deadline();
            TextSink own(-1, sink.limit(), sink.deadline());
            ExcelWorkbook workbook = ExcelWorkbookToText(path, own);
            if (workbook == ExcelWorkbook::CutStrings ||
                (workbook == ExcelWorkbook::Read && (failed || !HasVisibleText(text)))) {
                sink.Append(own.text());
                return;
            }
            break;
        }
        case LegacyOfficeKind::PowerPoint: {
            // The stream's own text atoms hold all of the slides' text; catppt, which
            // reads only the outline, serves when the stream cannot be read here.
            TextSink own(-1, sink.limit(), sink.deadline());
            if (PowerPointToText(path, own) && HasVisibleText(own.text())) {
                sink.Append(own.text());
                return;
            }
            text = RunTool("catppt", {"-d", "utf-8", path}, sink, maxBytes, clean);
            break;
        }
    }
    // The tools were asked for UTF-8; anything else they let through is decoded all the same.
    sink.Append(DecodeText(text));
}

}  // namespace xdoc2txt
