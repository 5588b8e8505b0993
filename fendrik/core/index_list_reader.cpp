// Reading the index list for a search. The rules are those of the platform's loading
// of text files as lines (strict UTF-8 over the whole file, byte-order mark, line
// ends); they are applied to the file's bytes where they stand. CR and LF are ASCII and
// never occur inside a multi-byte UTF-8 character, so working on bytes gives the same
// lines as working on the decoded text.
#include "fendrik/core/index_list_reader.h"

#include <algorithm>

#include "platform/regular_file.h"
#include "platform/utf8_lines.h"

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
        const qsizetype bom = platform::kUtf8Bom.size();
        if (end_ >= bom && QByteArrayView(buffer_.data(), bom) == platform::kUtf8Bom)
            begin_ = checkedEnd_ = bom;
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
