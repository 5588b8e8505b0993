// Walking BIFF records: the shared string table with its continuations, the cell records
// of each version, the sheet names and the workbook's code page.
#include "xdoc2txt/biff_records.h"

#include <bit>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "xdoc2txt/charset_conversion.h"
#include "xdoc2txt/little_endian.h"
#include "xdoc2txt/number_text.h"

namespace xdoc2txt {

namespace {

enum Record : unsigned {
    kBof2 = 0x0009,
    kBof3 = 0x0209,
    kBof4 = 0x0409,
    kBof = 0x0809,  // BIFF5 and BIFF8
    kEof = 0x000A,
    kCodePage = 0x0042,
    kSheet = 0x0085,
    kSharedStrings = 0x00FC,
    kContinue = 0x003C,
    kLabelShared = 0x00FD,
    kLabel2 = 0x0004,
    kLabel = 0x0204,
    kRichString = 0x00D6,
    kInteger2 = 0x0002,
    kNumber2 = 0x0003,
    kNumber = 0x0203,
    kRk = 0x027E,
    kMultipleRk = 0x00BD,
    kFormula = 0x0006,  // also BIFF2's, whose layout differs
    kFormula3 = 0x0206,
    kFormula4 = 0x0406,
    kString2 = 0x0007,
    kString = 0x0207,
};

constexpr unsigned kWorkbookGlobals = 0x0005;

// The bytes of d from at on (at most length of them); none when at is past its end.
std::string_view Part(std::string_view d, std::size_t at,
                      std::size_t length = std::string_view::npos) {
    return at <= d.size() ? d.substr(at, length) : std::string_view();
}
double F64(std::string_view d, std::size_t at) {
    return std::bit_cast<double>(Read32OrZero(d, at) |
                                 static_cast<std::uint64_t>(Read32OrZero(d, at + 4)) << 32);
}

// A number packed in 30 bits: an integer or the top of a double, perhaps times 100.
double RkNumber(std::uint32_t rk) {
    double value = rk & 2 ? static_cast<double>(static_cast<std::int32_t>(rk) >> 2)
                          : std::bit_cast<double>(static_cast<std::uint64_t>(rk & ~3u) << 32);
    return rk & 1 ? value / 100 : value;
}

std::string Utf16Text(const std::u16string& text) {
    std::string bytes;
    bytes.reserve(text.size() * 2);
    for (char16_t unit : text) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    return DecodeText(bytes, "UTF-16LE");
}

// The data of a record and of the continuation records after it, read as one: where the
// characters of a BIFF8 string go on in a continuation, a new flags byte says whether
// they are one byte (Latin-1) or two (UTF-16) each.
class Continued {
public:
    explicit Continued(std::vector<std::string_view> parts) : parts_(std::move(parts)) {}

    bool AtEnd() {
        while (part_ < parts_.size() && at_ >= parts_[part_].size()) NextPart();
        return part_ >= parts_.size();
    }
    unsigned Byte() {
        if (AtEnd()) {
            ranOut_ = true;
            return 0;
        }
        return static_cast<unsigned char>(parts_[part_][at_++]);
    }
    unsigned Word() { return Byte() | Byte() << 8; }
    std::uint32_t Long() { return Word() | static_cast<std::uint32_t>(Word()) << 16; }
    void Skip(std::size_t bytes) {
        while (bytes > 0 && !AtEnd()) {
            std::size_t step = std::min(bytes, parts_[part_].size() - at_);
            at_ += step;
            bytes -= step;
        }
        if (bytes > 0) ranOut_ = true;
    }
    // True once a read or skip wanted more bytes than the records hold.
    bool RanOut() const { return ranOut_; }

    // An XLUnicodeString's characters, after its count (chars) and flags.
    std::string String(unsigned chars, unsigned flags) {
        unsigned runs = flags & 0x08 ? Word() : 0;
        std::uint32_t extra = flags & 0x04 ? Long() : 0;
        bool wide = flags & 0x01;
        std::u16string text;
        for (unsigned i = 0; i < chars; ++i) {
            if (AtEnd()) {
                ranOut_ = true;
                break;
            }
            if (at_ == 0 && part_ > 0) wide = Byte() & 0x01;  // a continuation begins
            text.push_back(static_cast<char16_t>(wide ? Word() : Byte()));
        }
        Skip(4 * std::size_t{runs} + extra);
        return Utf16Text(text);
    }

private:
    void NextPart() {
        ++part_;
        at_ = 0;
    }

    std::vector<std::string_view> parts_;
    std::size_t part_ = 0;
    std::size_t at_ = 0;
    bool ranOut_ = false;
};

// A BIFF8 string within one record: count (8 or 16 bits), flags, characters. whole tells
// whether the record holds all that the string states.
std::string UnicodeString(std::string_view data, bool shortCount, bool* whole = nullptr) {
    Continued reader({data});
    unsigned chars = shortCount ? reader.Byte() : reader.Word();
    unsigned flags = reader.Byte();
    std::string text = reader.String(chars, flags);
    if (whole) *whole = !reader.RanOut();
    return text;
}

class Workbook {
public:
    explicit Workbook(TextSink& sink) : sink_(sink) {}

    // True when every cell's string was whole (see BiffRecordsToText).
    bool stringsWhole() const { return stringsWhole_; }

    void Read(std::string_view stream) {
        std::size_t pos = 0;
        while (pos + 4 <= stream.size() && !sink_.Stopped()) {
            unsigned type = Read16OrZero(stream, pos);
            std::size_t length = Read16OrZero(stream, pos + 2);
            std::string_view data = stream.substr(pos + 4, length);
            if (type == kSharedStrings) {
                std::vector<std::string_view> parts{data};
                std::size_t next = pos + 4 + length;
                while (next + 4 <= stream.size() && Read16OrZero(stream, next) == kContinue) {
                    parts.push_back(stream.substr(next + 4, Read16OrZero(stream, next + 2)));
                    next += 4 + Read16OrZero(stream, next + 2);
                }
                ReadSharedStrings(Continued(std::move(parts)));
            } else {
                Record(type, pos, data);
            }
            pos += 4 + length;
        }
        sink_.BreakLine();
    }

private:
    void Record(unsigned type, std::size_t pos, std::string_view d) {
        bool biff8 = version_ == 8;
        switch (type) {
            case kBof2:
            case kBof3:
            case kBof4:
            case kBof:
                BeginSubstream(type, pos, d);
                break;
            case kEof:
                sink_.BreakLine();
                row_ = -1;
                break;
            case kCodePage:
                SetCodePage(Read16OrZero(d, 0));
                break;
            case kSheet:
                sheetNames_[Read32OrZero(d, 0)] =
                    biff8 ? UnicodeString(Part(d, 6), true) : Bytes(Part(d, 7, Read8OrZero(d, 6)));
                break;
            case kLabelShared: {
                std::uint32_t index = Read32OrZero(d, 6);
                if (index < shared_.size()) Cell(Read16OrZero(d, 0), shared_[index]);
                break;
            }
            case kLabel:
            case kRichString:
                Cell(Read16OrZero(d, 0), biff8 ? CellString(Part(d, 6)) : CellBytes(d, 6));
                break;
            case kLabel2:
                Cell(Read16OrZero(d, 0), Bytes(Part(d, 8, Read8OrZero(d, 7))));
                break;
            case kInteger2:
                if (d.size() >= 9) Cell(Read16OrZero(d, 0), NumberText(Read16OrZero(d, 7)));
                break;
            case kNumber2:
                if (d.size() >= 15) Cell(Read16OrZero(d, 0), NumberText(F64(d, 7)));
                break;
            case kNumber:
                if (d.size() >= 14) Cell(Read16OrZero(d, 0), NumberText(F64(d, 6)));
                break;
            case kRk:
                if (d.size() >= 10)
                    Cell(Read16OrZero(d, 0), NumberText(RkNumber(Read32OrZero(d, 6))));
                break;
            case kMultipleRk:
                for (std::size_t at = 4; at + 6 + 2 <= d.size(); at += 6)
                    Cell(Read16OrZero(d, 0), NumberText(RkNumber(Read32OrZero(d, at + 2))));
                break;
            case kFormula:
            case kFormula3:
            case kFormula4:
                Formula(d, version_ == 2 ? 7 : 6);
                break;
            case kString:
                if (formulaRow_ >= 0)
                    Cell(static_cast<unsigned>(formulaRow_),
                         biff8 ? CellString(d) : CellBytes(d, 0));
                formulaRow_ = -1;
                break;
            case kString2:
                if (formulaRow_ >= 0)
                    Cell(static_cast<unsigned>(formulaRow_), Bytes(Part(d, 1, Read8OrZero(d, 0))));
                formulaRow_ = -1;
                break;
            default:
                break;
        }
    }

    void BeginSubstream(unsigned type, std::size_t pos, std::string_view d) {
        if (type == kBof2) {
            version_ = 2;
        } else if (type == kBof3) {
            version_ = 3;
        } else if (type == kBof4) {
            version_ = 4;
        } else {
            version_ = Read16OrZero(d, 0) >= 0x0600 || d.size() >= 16 ? 8 : 5;
        }
        row_ = -1;
        if (Read16OrZero(d, 2) == kWorkbookGlobals) return;
        auto name = sheetNames_.find(static_cast<std::uint32_t>(pos));
        sink_.BreakLine();
        if (name != sheetNames_.end()) {
            sink_.Append(name->second);
            sink_.BreakLine();
        }
    }

    // A formula's cached result: a number, or a string in the STRING record after it.
    void Formula(std::string_view d, std::size_t result) {
        if (d.size() < result + 8) return;
        if (Read16OrZero(d, result + 6) != 0xFFFF) {
            Cell(Read16OrZero(d, 0), NumberText(F64(d, result)));
        } else if (Read8OrZero(d, result) == 0) {
            formulaRow_ = static_cast<int>(Read16OrZero(d, 0));
        }
    }

    void ReadSharedStrings(Continued reader) {
        reader.Skip(4);  // total count
        std::uint32_t unique = reader.Long();
        while (!reader.AtEnd() && shared_.size() < kMaxSharedStrings) {
            unsigned chars = reader.Word();
            unsigned flags = reader.Byte();
            shared_.push_back(reader.String(chars, flags));
        }
        // Bytes after the strings that the table counts are read by no one.
        if (reader.RanOut() && shared_.size() <= unique) stringsWhole_ = false;
    }

    // A BIFF8 cell's string.
    std::string CellString(std::string_view data) {
        bool whole = true;
        std::string text = UnicodeString(data, false, &whole);
        stringsWhole_ = stringsWhole_ && whole;
        return text;
    }

    // A BIFF3 to BIFF5 cell's 8-bit string: its 16-bit length at countAt in d, its bytes
    // after it.
    std::string CellBytes(std::string_view d, std::size_t countAt) {
        std::size_t length = Read16OrZero(d, countAt);
        std::size_t start = countAt + 2;
        if (start + length > d.size()) stringsWhole_ = false;
        return Bytes(Part(d, start, length));
    }

    void SetCodePage(unsigned codePage) {
        // BIFF2 to BIFF4 name Windows' Western code page and the Mac's in a way of their own.
        std::string charset = codePage == 0x8001   ? "WINDOWS-1252"
                              : codePage == 0x8000 ? "MACINTOSH"
                                                   : CodePageCharset(static_cast<int>(codePage));
        if (charset.empty() || charset == "UTF-16LE") return;  // BIFF8 strings say so
        auto converter = std::make_unique<CharsetConverter>(charset);
        if (converter->valid()) converter_ = std::move(converter);
    }

    // An 8-bit string of BIFF2 to BIFF5, in the workbook's code page.
    std::string Bytes(std::string_view bytes) {
        std::string text;
        converter_->Convert(bytes, text);
        return text;
    }

    void Cell(unsigned row, const std::string& text) {
        if (text.empty()) return;
        if (row_ >= 0 && static_cast<unsigned>(row_) != row) sink_.BreakLine();
        row_ = static_cast<int>(row);
        sink_.Append(text);
        sink_.Separate();
    }

    // Far more than any workbook has; a crafted table cannot take more memory than this.
    static constexpr std::size_t kMaxSharedStrings = 4'000'000;

    TextSink& sink_;
    int version_ = 8;
    int row_ = -1;
    int formulaRow_ = -1;
    bool stringsWhole_ = true;
    std::unique_ptr<CharsetConverter> converter_ =
        std::make_unique<CharsetConverter>("WINDOWS-1252");
    std::map<std::uint32_t, std::string> sheetNames_;
    std::vector<std::string> shared_;
};

}  // namespace

bool StartsWithBiffHeader(std::string_view bytes) {
    unsigned type = Read16OrZero(bytes, 0);
    unsigned length = Read16OrZero(bytes, 2);
    return bytes.size() >= 8 && (type == kBof2 || type == kBof3 || type == kBof4 || type == kBof) &&
           length >= 4 && length <= 20;
}

bool BiffRecordsToText(std::string_view stream, TextSink& sink) {
    Workbook workbook(sink);
    workbook.Read(stream);
    return workbook.stringsWhole();
}

}  // namespace xdoc2txt
