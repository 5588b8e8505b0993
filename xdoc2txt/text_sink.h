// Where every format writes the text it finds: it keeps the output valid UTF-8, puts
// one separator between words and paragraphs, and enforces the converter's limits (the
// most text worth writing and the time a conversion may take), so that every parser
// only has to ask Stopped() now and then.
#pragma once

#include <chrono>
#include <csignal>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/utf8_check.h"

namespace xdoc2txt {

using platform::ValidUtf8CharLength;
using platform::ValidUtf8PrefixLength;

// The index builder reads at most 4,999,999 bytes of a document's text; more is wasted.
inline constexpr std::size_t kMaxOutputBytes = 5'000'000;

class TextSink {
public:
    using Clock = std::chrono::steady_clock;

    // fd < 0 keeps the whole text in memory (tests); otherwise text is written to fd in
    // chunks as it comes, so that a conversion cut short still leaves its text behind.
    explicit TextSink(int fd = -1, std::size_t limit = kMaxOutputBytes,
                      Clock::time_point deadline = Clock::time_point::max());
    ~TextSink();
    TextSink(const TextSink&) = delete;
    TextSink& operator=(const TextSink&) = delete;

    // Appends UTF-8 text; invalid byte sequences are dropped, control characters other
    // than tab and line feed become blanks (a run of C1 controls one blank), carriage
    // returns line feeds. Characters that
    // only shape the layout are read as what they mean for words: no-break and other
    // typographic spaces separate (and begin the text with a blank), soft hyphens and zero-width
    // spaces join, a non-breaking hyphen is a hyphen, a ligature its letters, page and line
    // separators end lines.
    void Append(std::string_view utf8);
    void AppendCodePoint(char32_t c);
    // Ends the current line (nothing when the text is empty or already ends a line).
    void BreakLine();
    // Separates two words (nothing when the text is empty or already ends with a separator).
    void Separate();

    // True once the output is full, the deadline has passed or the output could not be
    // written: parsers stop then.
    bool Stopped();
    Clock::time_point deadline() const { return deadline_; }
    std::size_t limit() const { return limit_; }

    // The text so far (in memory: all of it; writing to a file: what is not yet written).
    const std::string& text() const { return pending_; }
    std::size_t written() const { return total_; }
    void Flush();
    // For a fatal signal: writes what is pending unless the sink is in the middle of a
    // change. Uses only write(2).
    void EmergencyFlush();
    // Whether a write to fd failed (a full disk, a file-size limit): the text written is
    // then cut, and the converter must say so. Safe to ask from a signal handler.
    bool WriteFailed() const { return writeFailed_ != 0; }
    // Notes that a tool meant to read the document could not be started for want of
    // resources (legacy_office.h): the text is then not the document's, and the converter
    // must say so. Safe to ask from a signal handler.
    void NoteToolNotStarted() { toolNotStarted_ = 1; }
    bool ToolNotStarted() const { return toolNotStarted_ != 0; }

private:
    class Changing;  // marks pending_ as being changed, for the signal handler

    void Put(std::string_view valid);

    int fd_;
    std::size_t limit_;
    Clock::time_point deadline_;
    std::string pending_;
    std::size_t total_ = 0;
    char last_ = '\n';  // the last character written, '\n' at the start
    bool full_ = false;
    bool late_ = false;
    unsigned checks_ = 0;
    // Nonzero while pending_ is being changed (or written by EmergencyFlush): a signal
    // handler then leaves it alone.
    volatile std::sig_atomic_t busy_ = 0;
    volatile std::sig_atomic_t writeFailed_ = 0;
    volatile std::sig_atomic_t toolNotStarted_ = 0;
};

}  // namespace xdoc2txt
