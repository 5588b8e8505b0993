// A streaming RTF reader: one pass over the control words and a stack of group states;
// which code page each 8-bit character is in follows from the font table and \fN.
#include "xdoc2txt/rtf_text.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "xdoc2txt/charset_conversion.h"
#include "xdoc2txt/rtf_code_page_bytes.h"
#include "xdoc2txt/rtf_control_words.h"

namespace xdoc2txt {

namespace {

// Deeper nesting than any writer produces; beyond it groups are counted, not kept.
constexpr std::size_t kMaxGroupDepth = 1000;
// A field's instruction is read aside up to this length (ruby needs a few words of it).
constexpr std::size_t kMaxInstructionBytes = 4096;

struct GroupState {
    bool hidden = false;              // a destination whose text is not shown
    bool deleted = false;             // \deleted: text removed in tracked changes
    bool fontTable = false;           // inside \fonttbl
    int font = -1;                    // the font chosen by \fN, -1 for the default font
    int unicodeSkip = 1;              // \ucN: characters that stand in for each \uN
    FlowEnd flowEnd = FlowEnd::None;  // for this group only, not for the groups inside it
    bool field = false;               // this group is a \field (not the groups inside it)
    bool instruction = false;         // inside a field's instruction (\fldinst)
};

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

class RtfReader {
public:
    RtfReader(std::string_view rtf, TextSink& sink) : s_(rtf), sink_(sink) {}

    void Run() {
        while (pos_ < s_.size() && !sink_.Stopped()) {
            char c = s_[pos_++];
            switch (c) {
                case '{':
                    OpenGroup();
                    break;
                case '}':
                    CloseGroup();
                    break;
                case '\\':
                    ReadControl();
                    break;
                case '\r':
                case '\n':
                    break;
                default:
                    PlainCharacter(c);
                    break;
            }
        }
        FlushBytes();
    }

private:
    void OpenGroup() {
        FlushBytes();
        optionalDestination_ = false;
        groupOpening_ = true;
        skipChars_ = 0;
        if (stack_.size() >= kMaxGroupDepth) {
            ++overflowDepth_;
            return;
        }
        stack_.push_back(state_);
        state_.flowEnd = FlowEnd::None;
        state_.field = false;
    }

    void CloseGroup() {
        FlushBytes();
        groupOpening_ = false;
        skipChars_ = 0;
        if (overflowDepth_ > 0) {
            --overflowDepth_;
            return;
        }
        if (stack_.empty()) return;  // an unbalanced "}"
        FlowEnd end = state_.flowEnd;
        bool field = state_.field;
        state_ = stack_.back();
        stack_.pop_back();
        EndFlow(end);
        if (field) EndField();
    }

    // A field without a result that is ruby (EQ \o) gives the words it sets the reading
    // over; LibreOffice writes ruby that way.
    void EndField() {
        if (fields_.empty()) return;
        Field& field = fields_.back();
        if (&Out() == field.resultSink && field.resultSink->written() == field.writtenAtStart)
            Out().Append(RubyFieldBase(field.instruction->text()));
        fields_.pop_back();
    }

    // Where text goes: into the document, or, inside a field's instruction, aside.
    TextSink& Out() {
        if (!state_.instruction) return sink_;
        return fields_.empty() ? discarded_ : *fields_.back().instruction;
    }

    void EndFlow(FlowEnd end) {
        FlushBytes();
        if (end == FlowEnd::Blank) Out().Separate();
        if (end == FlowEnd::Line) Out().BreakLine();
    }

    bool Shown() const { return (!state_.hidden || state_.instruction) && !state_.deleted; }

    void PlainCharacter(char c) {
        groupOpening_ = false;
        // Writers put the second byte of a double-byte character as it is when it is ASCII.
        if (codePageBytes_.AwaitingTrail() && static_cast<unsigned char>(c) >= 0x40) {
            AddByte(c);
            return;
        }
        if (ConsumeSkippedChar() || !Shown()) return;
        if (static_cast<unsigned char>(c) >= 0x80) {
            AddByte(c);
            return;
        }
        FlushBytes();
        if (c == '\t') {
            Out().Separate();
        } else {
            char one[1] = {c};
            Out().Append(std::string_view(one, 1));
        }
    }

    // After \uN the next characters are its stand-ins for older readers.
    bool ConsumeSkippedChar() {
        if (skipChars_ <= 0) return false;
        --skipChars_;
        return true;
    }

    void ReadControl() {
        bool opensGroup = std::exchange(groupOpening_, false);
        if (pos_ >= s_.size()) return;
        char c = s_[pos_];
        if (!IsLetter(c)) {
            ++pos_;
            ControlSymbol(c, opensGroup);
            return;
        }
        std::size_t start = pos_;
        while (pos_ < s_.size() && IsLetter(s_[pos_])) ++pos_;
        // No control word is longer; a longer one is unknown all the same.
        std::string_view word = s_.substr(start, std::min<std::size_t>(pos_ - start, 32));
        bool hasNumber = false;
        long number = 0;
        bool negative = false;
        if (pos_ < s_.size() && s_[pos_] == '-') {
            negative = true;
            ++pos_;
        }
        std::size_t digits = 0;
        while (pos_ < s_.size() && s_[pos_] >= '0' && s_[pos_] <= '9') {
            if (digits++ < 10) number = number * 10 + (s_[pos_] - '0');
            hasNumber = true;
            ++pos_;
        }
        if (negative) number = -number;
        if (pos_ < s_.size() && s_[pos_] == ' ') ++pos_;  // the delimiter belongs to the word
        ControlWord(word, hasNumber,
                    static_cast<int>(std::clamp(number, -2147483647L, 2147483647L)));
    }

    void ControlSymbol(char c, bool opensGroup) {
        if (c == '\'') {
            int hi = pos_ < s_.size() ? HexValue(s_[pos_]) : -1;
            int lo = pos_ + 1 < s_.size() ? HexValue(s_[pos_ + 1]) : -1;
            if (hi < 0 || lo < 0) {
                if (hi >= 0) ++pos_;  // half a byte is no character
                return;
            }
            pos_ += 2;
            if (!codePageBytes_.AwaitingTrail() && (ConsumeSkippedChar() || !Shown())) return;
            AddByte(static_cast<char>(hi * 16 + lo));
            return;
        }
        if (c == '*') {
            // An optional destination: hidden unless it is one that holds text. Writers also
            // put the mark in the middle of a group, before a word that an older reader may
            // not know: there it changes nothing, and a word not known here is passed over
            // as every unknown word is, while the group's text is read.
            optionalDestination_ = opensGroup;
            return;
        }
        if (codePageBytes_.AwaitingTrail() && (c == '\\' || c == '{' || c == '}')) {
            AddByte(c);  // "\\" as the second byte of 表 or ソ in Shift_JIS
            return;
        }
        if (ConsumeSkippedChar() || !Shown()) return;
        switch (c) {
            case '\\':
            case '{':
            case '}':
                PlainText(std::string_view(&c, 1));
                break;
            case '~':
                FlushBytes();
                Out().Separate();
                break;
            case '_':
                PlainText("-");
                break;
            case '\r':
            case '\n':
                FlushBytes();
                Out().BreakLine();
                break;
            default:
                break;  // \- optional hyphen, \: index subentry, \| formula
        }
    }

    void ControlWord(std::string_view word, bool hasNumber, int n) {
        if (word == "bin") {
            // Raw binary data: never parsed as text or control words.
            std::size_t skip = hasNumber && n > 0 ? static_cast<std::size_t>(n) : 0;
            pos_ += std::min(skip, s_.size() - pos_);
            return;
        }
        if (optionalDestination_) {
            optionalDestination_ = false;
            // Optional destinations are hidden, but for a footnote and a shape's properties,
            // which hold its text (\shptxt) among groups that are hidden themselves (\sp).
            if (word != "footnote" && word != "shpinst") state_.hidden = true;
        }
        if (FlowEnd flow = FlowOf(word); flow != FlowEnd::None && !state_.fontTable) {
            EndFlow(flow);
            state_.flowEnd = flow;
        }
        if (state_.fontTable) {
            FontTableWord(word, hasNumber, n);
            return;
        }
        if (word == "u" && hasNumber) {
            int skip = state_.unicodeSkip;
            if (Shown()) UnicodeChar(n < 0 ? n + 65536 : n);
            skipChars_ = skip;
            return;
        }
        if (ConsumeSkippedChar()) return;
        if (word == "fonttbl") {
            state_.hidden = true;
            state_.fontTable = true;
        } else if (word == "field" && !state_.field) {
            FlushBytes();
            state_.field = true;
            fields_.push_back(
                {std::make_unique<TextSink>(-1, kMaxInstructionBytes), &Out(), Out().written()});
        } else if (word == "fldinst") {
            state_.hidden = true;
            state_.instruction = true;
        } else if (IsHiddenDestination(word)) {
            state_.hidden = true;
        } else if (word == "ansicpg" && hasNumber && !CodePageCharset(n).empty()) {
            ansiCodePage_ = n;
        } else if (word == "mac") {
            ansiCodePage_ = 10000;
        } else if (word == "pc") {
            ansiCodePage_ = 437;
        } else if (word == "pca") {
            ansiCodePage_ = 850;
        } else if (word == "deff" && hasNumber) {
            defaultFont_ = n;
        } else if (word == "f" && hasNumber) {
            state_.font = n;
        } else if (word == "plain") {
            state_.font = -1;
            state_.deleted = false;
        } else if (word == "deleted") {
            state_.deleted = !hasNumber || n != 0;
        } else if (word == "uc" && hasNumber) {
            state_.unicodeSkip = std::clamp(n, 0, 16);
        } else if (!state_.hidden) {
            TextWord(word);
        }
    }

    void FontTableWord(std::string_view word, bool hasNumber, int n) {
        if (!hasNumber) return;
        if (word == "f") {
            tableFont_ = n;
            fontCodePages_[n] = 0;
        } else if (word == "fcharset" && tableFont_ >= 0) {
            fontCodePages_[tableFont_] = CharsetCodePage(n);
        } else if (word == "cpg" && tableFont_ >= 0 && !CodePageCharset(n).empty()) {
            fontCodePages_[tableFont_] = n;
        }
    }

    void TextWord(std::string_view word) {
        if (EndsLine(word)) {
            FlushBytes();
            Out().BreakLine();
        } else if (SeparatesWords(word)) {
            FlushBytes();
            Out().Separate();
        } else if (char32_t symbol = SymbolCharacter(word)) {
            UnicodeChar(static_cast<int>(symbol));
        }
    }

    void UnicodeChar(int code) {
        FlushBytes();
        if (code >= 0xD800 && code <= 0xDBFF) {
            highSurrogate_ = code;
            return;
        }
        if (code >= 0xDC00 && code <= 0xDFFF) {
            if (highSurrogate_)
                Out().AppendCodePoint(0x10000 + ((highSurrogate_ - 0xD800) << 10) +
                                      (code - 0xDC00));
            highSurrogate_ = 0;
            return;
        }
        highSurrogate_ = 0;
        if (code > 0) Out().AppendCodePoint(static_cast<char32_t>(code));
    }

    void PlainText(std::string_view text) {
        FlushBytes();
        Out().Append(text);
    }

    int CurrentCodePage() const {
        int font = state_.font >= 0 ? state_.font : defaultFont_;
        auto it = fontCodePages_.find(font);
        int codePage = it != fontCodePages_.end() ? it->second : 0;
        return codePage != 0 ? codePage : ansiCodePage_;
    }

    void AddByte(char b) { codePageBytes_.Add(b, CurrentCodePage(), Out()); }

    void FlushBytes() { codePageBytes_.Flush(Out()); }

    std::string_view s_;
    TextSink& sink_;
    std::size_t pos_ = 0;
    GroupState state_;
    std::vector<GroupState> stack_;
    std::size_t overflowDepth_ = 0;
    int skipChars_ = 0;
    bool optionalDestination_ = false;  // "\*" seen, its control word not yet
    bool groupOpening_ = false;         // nothing but line ends read since the last "{"
    int highSurrogate_ = 0;
    int ansiCodePage_ = 1252;
    int defaultFont_ = -1;
    int tableFont_ = -1;
    std::map<int, int> fontCodePages_;
    CodePageBytes codePageBytes_;
    // The fields being read, innermost last: each one's instruction, read aside, and where
    // its result goes with how much was there when it began.
    struct Field {
        std::unique_ptr<TextSink> instruction;
        TextSink* resultSink;
        std::size_t writtenAtStart;
    };
    std::vector<Field> fields_;
    TextSink discarded_{-1, 0};  // text of an instruction whose field is not known
};

}  // namespace

void RtfToText(std::string_view rtf, TextSink& sink) { RtfReader(rtf, sink).Run(); }

}  // namespace xdoc2txt
