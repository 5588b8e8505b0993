// A scan of the prolog by code units, enough for XML that a reader has found well formed:
// what ends the subset ("]") counts only outside literals, comments and processing
// instructions, which may hold it.
#include "xdoc2txt/xml_internal_subset.h"

#include <algorithm>
#include <string_view>

namespace xdoc2txt {

namespace {

// The code units of a part's first bytes, each seen as its ASCII character, or as a
// character that is no delimiter when it is not ASCII.
class CodeUnits {
public:
    explicit CodeUnits(const QByteArray& bytes) : bytes_(bytes) {
        auto startsWith = [&](std::string_view prefix) {
            return bytes.startsWith(QByteArrayView(prefix.data(), prefix.size()));
        };
        if (startsWith("\xEF\xBB\xBF")) {
            first_ = 3;
        } else if (startsWith("\xFF\xFE") || startsWith(std::string_view("<\0", 2))) {
            width_ = 2;
            first_ = startsWith("<") ? 0 : 1;
        } else if (startsWith("\xFE\xFF") || startsWith(std::string_view("\0<", 2))) {
            width_ = 2;
            asciiByte_ = 1;
            first_ = startsWith("\xFE") ? 1 : 0;
        }
    }

    qsizetype first() const { return first_; }
    qsizetype count() const { return bytes_.size() / width_; }
    int width() const { return width_; }

    char at(qsizetype i) const {
        if (i < 0 || i >= count()) return '\0';
        if (width_ == 1) return bytes_[i];
        char ascii = bytes_[i * 2 + asciiByte_];
        char other = bytes_[i * 2 + 1 - asciiByte_];
        return other == 0 && (ascii & 0x80) == 0 ? ascii : '\x80';
    }

    bool startsWith(qsizetype i, std::string_view text) const {
        for (std::size_t k = 0; k < text.size(); ++k)
            if (at(i + static_cast<qsizetype>(k)) != text[k]) return false;
        return true;
    }

    // The unit past the first text from i on, -1 when there is none.
    qsizetype past(qsizetype i, std::string_view text) const {
        for (; i < count(); ++i)
            if (startsWith(i, text)) return i + static_cast<qsizetype>(text.size());
        return -1;
    }

    QByteArray blank() const {
        if (width_ == 1) return QByteArray(" ");
        return asciiByte_ == 0 ? QByteArray(" \0", 2) : QByteArray("\0 ", 2);
    }

private:
    const QByteArray& bytes_;
    int width_ = 1;
    int asciiByte_ = 0;  // which byte of a UTF-16 unit holds an ASCII character
    qsizetype first_ = 0;
};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The unit past what begins at i when it is a comment, a processing instruction or a
// quoted literal; i itself when it is none of them; -1 when it does not end.
qsizetype PastSkipped(const CodeUnits& units, qsizetype i) {
    if (units.startsWith(i, "<!--")) return units.past(i + 4, "-->");
    if (units.startsWith(i, "<?")) return units.past(i + 2, "?>");
    char c = units.at(i);
    if (c == '"' || c == '\'') return units.past(i + 1, std::string_view(&c, 1));
    return i;
}

}  // namespace

std::optional<InternalSubset> FindInternalSubset(const QByteArray& start) {
    const CodeUnits units(start);
    qsizetype i = units.first();
    // The XML declaration, comments and processing instructions before the declaration.
    while (!units.startsWith(i, "<!DOCTYPE")) {
        if (IsBlank(units.at(i))) {
            ++i;
            continue;
        }
        qsizetype next = units.at(i) == '<' ? PastSkipped(units, i) : -1;
        if (next <= i) return std::nullopt;
        i = next;
    }
    // Its name and external identifier, whose literals may hold "[".
    for (i += 9; units.at(i) != '['; ++i) {
        if (units.at(i) == '>' || i >= units.count()) return std::nullopt;
        qsizetype next = PastSkipped(units, i);
        if (next < 0) return std::nullopt;
        i = std::max(i, next - 1);
    }
    const qsizetype begin = i;
    for (++i; units.at(i) != ']'; ++i) {
        if (i >= units.count()) return std::nullopt;
        qsizetype next = PastSkipped(units, i);
        if (next < 0) return std::nullopt;
        i = std::max(i, next - 1);
    }
    const qsizetype end = i + 1;
    // The declaration must end here: with the subset blanked, a second "[" after it
    // would open a subset that the reader reads.
    i = end;
    while (IsBlank(units.at(i))) ++i;
    if (units.at(i) != '>') return std::nullopt;
    return InternalSubset{begin * units.width(), end * units.width(), units.blank()};
}

void BlankInternalSubset(const InternalSubset& subset, qint64 offset, char* chunk, qint64 size) {
    const qint64 from = std::max<qint64>(subset.begin, offset);
    const qint64 to = std::min<qint64>(subset.end, offset + size);
    for (qint64 at = from; at < to; ++at)
        chunk[at - offset] =
            subset.blank[static_cast<qsizetype>((at - subset.begin) % subset.blank.size())];
}

}  // namespace xdoc2txt
