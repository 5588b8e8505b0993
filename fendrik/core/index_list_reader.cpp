// Reading the index list for a search. The rules are those of the platform's loading
// of text files as lines (strict UTF-8 over the whole file, byte-order mark, line
// ends) and of GetField and StrToIntDef; they are applied to the file's bytes where
// they stand. ";", CR, LF, signs and digits are ASCII and never occur inside a
// multi-byte UTF-8 character, so working on bytes gives the same lines and fields as
// working on the decoded text.
#include "fendrik/core/index_list_reader.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "platform/regular_file.h"
#include "platform/utf8_lines.h"

namespace {

// A signed 32-bit decimal number (an optional sign and digits, nothing else), or 0.
int NumberOrZero(QByteArrayView text) {
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i == text.size()) return 0;
    long long value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return 0;
        value = value * 10 + (text[i] - '0');
        if (value > static_cast<long long>(std::numeric_limits<int>::max()) + 1) return 0;
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<int>::max()) return 0;
    return static_cast<int>(value);
}

// Position of the first ";;" in text at or after from, or -1.
qsizetype FindSeparator(QByteArrayView text, qsizetype from) {
    const char* data = text.data();
    const char* end = data + text.size();
    for (const char* p = data + from; p + 1 < end; p += 2) {
        p = static_cast<const char*>(std::memchr(p, ';', static_cast<std::size_t>(end - p - 1)));
        if (p == nullptr) return -1;
        if (p[1] == ';') return p - data;
        // p[1] is not ";", so the next separator cannot begin before p + 2.
    }
    return -1;
}

}  // namespace

IndexListReader::IndexListReader(int stretchBytes)
    : buffer_(static_cast<std::size_t>(2 * std::max(stretchBytes, 16))),
      stretchBytes_(std::max(stretchBytes, 16)) {}

bool IndexListReader::Open(const QString& path) {
    atEnd_ = !platform::OpenRegularFile(file_, path, QIODevice::Unbuffered);
    return !atEnd_;
}

bool IndexListReader::ReadMore() {
    if (atEnd_) return false;
    std::memmove(buffer_.data(), buffer_.data() + begin_, static_cast<std::size_t>(end_ - begin_));
    end_ -= begin_;
    checkedEnd_ = std::max<qsizetype>(0, checkedEnd_ - begin_);
    begin_ = 0;
    if (buffer_.size() < static_cast<std::size_t>(end_ + stretchBytes_))
        buffer_.resize(static_cast<std::size_t>(end_ + stretchBytes_));  // a very long line
    const qint64 got = file_.read(buffer_.data() + end_, stretchBytes_);
    if (got > 0) end_ += got;
    if (!started_ && (end_ >= 3 || got <= 0)) {
        started_ = true;
        if (end_ >= 3 && std::memcmp(buffer_.data(), "\xEF\xBB\xBF", 3) == 0)
            begin_ = checkedEnd_ = 3;
    }
    // Check up to the last ASCII byte: a run of non-ASCII bytes at the end may go on
    // in the next stretch. At the end of the file, check everything.
    qsizetype checkTo = end_;
    if (got > 0) {
        while (checkTo > checkedEnd_ && static_cast<unsigned char>(buffer_[checkTo - 1]) >= 0x80)
            --checkTo;
    } else {
        atEnd_ = true;
    }
    if (valid_ && !platform::IsStrictUtf8(buffer_.data() + checkedEnd_, checkTo - checkedEnd_))
        valid_ = false;
    checkedEnd_ = std::max(checkedEnd_, checkTo);
    return got > 0;
}

bool IndexListReader::Next(QByteArrayView& line) {
    for (;;) {
        if (!valid_) return false;
        const char* start = buffer_.data() + begin_;
        const auto rest = static_cast<std::size_t>(end_ - begin_);
        const auto* lf = static_cast<const char*>(std::memchr(start, '\n', rest));
        const auto* cr = static_cast<const char*>(
            std::memchr(start, '\r', lf != nullptr ? static_cast<std::size_t>(lf - start) : rest));
        const char* stop = cr != nullptr ? cr : lf;
        // A line end, unless it is a CR at the end of the bytes read so far, which may be
        // the first half of a CR LF.
        if (stop != nullptr && (stop != start + rest - 1 || stop == lf || atEnd_)) {
            const bool crLf = stop == cr && stop + 1 < start + rest && stop[1] == '\n';
            line = QByteArrayView(start, stop - start);
            begin_ += (stop - start) + (crLf ? 2 : 1);
            return true;
        }
        if (stop == nullptr && atEnd_) {
            if (rest == 0) return false;
            line = QByteArrayView(start, static_cast<qsizetype>(rest));  // no line end
            begin_ = end_;
            return true;
        }
        ReadMore();  // at the end of the file this sets atEnd_, so the loop ends
    }
}

bool IndexListReader::IsValidUtf8() {
    // Checked bytes are dropped; unchecked ones stay until the bytes after them arrive.
    while (valid_ && !atEnd_) {
        begin_ = checkedEnd_;
        ReadMore();
    }
    return valid_;
}

RecordPlace ReadRecordPlace(QByteArrayView line) {
    int values[3] = {0, 0, 0};
    qsizetype start = 0;
    for (int field = 0; field <= 6 && start >= 0; ++field) {
        const qsizetype separator = FindSeparator(line, start);
        if (field >= 4) {
            const qsizetype end = separator < 0 ? line.size() : separator;
            values[field - 4] = NumberOrZero(line.sliced(start, end - start));
        }
        start = separator < 0 ? -1 : separator + 2;
    }
    return {values[0], values[1], values[2]};
}
