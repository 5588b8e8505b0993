// The converter's output: valid UTF-8, separators, the output limit and the deadline.
#include "xdoc2txt/text_sink.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace xdoc2txt {

namespace {

constexpr std::size_t kChunkBytes = 64 * 1024;

bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// What the sink does with a character that is not simply copied. Space: a no-break or
// typographic space, which separates as Blank does, but at the very start of the text
// stays a blank, as a plain blank there does.
enum class CharacterRole { Copy, Drop, Blank, Space, LineBreak, Replace };

struct CharacterMeaning {
    CharacterRole role = CharacterRole::Copy;
    std::string_view text = {};  // what stands for it (Replace)
};

// ch: one valid UTF-8 character of two to four bytes.
CharacterMeaning MeaningOf(std::string_view ch) {
    using enum CharacterRole;
    auto b = [&](std::size_t i) { return static_cast<unsigned char>(ch[i]); };
    if (ch.size() == 2 && b(0) == 0xC2) {
        if (b(1) == 0xA0) return {Space};  // no-break space
        if (b(1) == 0xAD) return {Drop};   // soft hyphen: "Donau-dampf" is one word
        // C1 controls: what PDFs whose fonts have no Unicode map give for their glyphs.
        if (b(1) < 0xA0) return {Blank};
        return {};
    }
    if (ch.size() != 3) return {};
    if (b(0) == 0xE2 && b(1) == 0x80) {
        unsigned char c = b(2);
        if (c <= 0x8A || c == 0xAF) return {Space};  // U+2000-U+200A, U+202F
        if (c == 0x8B) return {Drop};                // zero-width space
        if (c == 0x91) return {Replace, "-"};        // non-breaking hyphen
        if (c == 0xA8 || c == 0xA9) return {LineBreak};
        return {};
    }
    if (b(0) == 0xE2 && b(1) == 0x81 && b(2) == 0xA0) return {Drop};  // word joiner
    if (b(0) == 0xEF && b(1) == 0xBB && b(2) == 0xBF) return {Drop};  // BOM in text
    // U+F000-U+F0FF: symbol fonts (bullets, arrows, check boxes), pictures rather than text.
    if (b(0) == 0xEF && b(1) >= 0x80 && b(1) <= 0x83) return {Blank};
    // Latin ligatures of typeset PDFs: "ﬁnd" is searched for as "find".
    if (b(0) == 0xEF && b(1) == 0xAC && b(2) <= 0x86) {
        static constexpr std::string_view kLetters[] = {"ff", "fi", "fl", "ffi", "ffl", "st", "st"};
        return {Replace, kLetters[b(2) - 0x80]};
    }
    return {};
}

}  // namespace

// Every change of pending_ runs inside one of these: the fences keep the compiler from
// moving the change out of the span in which a signal handler sees busy_ set.
class TextSink::Changing {
public:
    explicit Changing(TextSink& sink) : sink_(sink) {
        sink_.busy_ = 1;
        std::atomic_signal_fence(std::memory_order_seq_cst);
    }
    ~Changing() {
        std::atomic_signal_fence(std::memory_order_seq_cst);
        sink_.busy_ = 0;
    }
    Changing(const Changing&) = delete;
    Changing& operator=(const Changing&) = delete;

private:
    TextSink& sink_;
};

TextSink::TextSink(int fd, std::size_t limit, Clock::time_point deadline)
    : fd_(fd), limit_(limit), deadline_(deadline) {}

TextSink::~TextSink() { Flush(); }

void TextSink::Flush() {
    if (fd_ < 0 || pending_.empty()) return;
    const Changing changing(*this);
    if (!WriteAll(fd_, pending_.data(), pending_.size())) writeFailed_ = 1;
    pending_.clear();
}

void TextSink::EmergencyFlush() {
    if (fd_ < 0 || busy_) return;
    // Set for good: a second signal must not write the same text again.
    busy_ = 1;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    if (pending_.empty()) return;
    if (!WriteAll(fd_, pending_.data(), pending_.size())) writeFailed_ = 1;
}

bool TextSink::Stopped() {
    if (full_ || late_ || writeFailed_) return true;
    // Reading the clock is cheap, but parsers ask often.
    if ((++checks_ & 63) == 0 && Clock::now() >= deadline_) late_ = true;
    return late_;
}

void TextSink::Put(std::string_view valid) {
    if (full_ || valid.empty()) return;
    std::size_t room = limit_ - total_;
    if (valid.size() > room) {
        // Cut at a character boundary so the text stays valid UTF-8.
        std::size_t cut = room;
        while (cut > 0 && (static_cast<unsigned char>(valid[cut]) & 0xC0) == 0x80) --cut;
        valid = valid.substr(0, cut);
        full_ = true;
    }
    if (valid.empty()) return;
    {
        const Changing changing(*this);
        pending_.append(valid);
    }
    total_ += valid.size();
    last_ = valid.back();
    if (total_ >= limit_) full_ = true;
    if (fd_ >= 0 && pending_.size() >= kChunkBytes) Flush();
}

void TextSink::Append(std::string_view utf8) {
    std::size_t start = 0;  // start of the run of bytes that pass unchanged
    std::size_t i = 0;
    while (i < utf8.size()) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c >= 0x20 && c < 0x7F) {
            ++i;
            continue;
        }
        std::size_t n = c < 0x80 ? 1 : ValidUtf8CharLength(utf8.substr(i));
        CharacterMeaning meaning = n > 1 ? MeaningOf(utf8.substr(i, n)) : CharacterMeaning{};
        CharacterRole role = meaning.role;
        bool keep = n > 1 || c == '\t' || c == '\n';
        if (keep && role == CharacterRole::Copy) {
            i += n;
            continue;
        }
        Put(utf8.substr(start, i - start));
        if (keep) {
            if (role == CharacterRole::Blank) Separate();
            if (role == CharacterRole::Space) {
                if (total_ == 0) {
                    Put(" ");
                } else {
                    Separate();
                }
            }
            if (role == CharacterRole::LineBreak) BreakLine();
            if (role == CharacterRole::Replace) Put(meaning.text);
            i += n;
        } else {
            if (c == '\r') {
                if (i + 1 >= utf8.size() || utf8[i + 1] != '\n') Put("\n");
            } else if (c == '\f' || c == '\v') {
                BreakLine();  // page break, a line break of Word and of PowerPoint
            } else if (c < 0x80) {
                Put(" ");  // other control characters
            }
            ++i;  // invalid bytes are dropped one at a time
        }
        start = i;
    }
    Put(utf8.substr(start));
}

void TextSink::AppendCodePoint(char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return;
    char buf[4];
    std::size_t n;
    if (c < 0x80) {
        buf[0] = static_cast<char>(c);
        n = 1;
    } else if (c < 0x800) {
        buf[0] = static_cast<char>(0xC0 | (c >> 6));
        buf[1] = static_cast<char>(0x80 | (c & 0x3F));
        n = 2;
    } else if (c < 0x10000) {
        buf[0] = static_cast<char>(0xE0 | (c >> 12));
        buf[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        buf[2] = static_cast<char>(0x80 | (c & 0x3F));
        n = 3;
    } else {
        buf[0] = static_cast<char>(0xF0 | (c >> 18));
        buf[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        buf[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        buf[3] = static_cast<char>(0x80 | (c & 0x3F));
        n = 4;
    }
    Append(std::string_view(buf, n));
}

void TextSink::BreakLine() {
    if (total_ == 0 || last_ == '\n') return;
    // A blank at the end of a line separates nothing.
    if ((last_ == ' ' || last_ == '\t') && !pending_.empty()) {
        const Changing changing(*this);
        pending_.pop_back();
        --total_;
        full_ = false;
    }
    Put("\n");
}

void TextSink::Separate() {
    if (total_ == 0 || last_ == '\n' || last_ == ' ' || last_ == '\t') return;
    Put(" ");
}

}  // namespace xdoc2txt
