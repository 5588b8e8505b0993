// Text files as lists of lines: how both programs load and save quorvel.ini,
// sindexi.dat, srep.txt, fendrik's pages and the like.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <stdexcept>
#include <string_view>

#include "platform/utf8_check.h"

namespace platform {

// Raised when a text file that must be loaded is missing or cannot be opened.
class FileOpenError : public std::runtime_error {
public:
    explicit FileOpenError(const QString& path);
    QString path() const { return path_; }

private:
    QString path_;
};

// The byte order mark that may open a UTF-8 file.
inline constexpr QByteArrayView kUtf8Bom("\xEF\xBB\xBF");

// Calls take(line) with every line of bytes, as a view without its line end: lines end
// at CR LF, lone CR or lone LF, and a final line end adds no empty line.
template <typename Take>
void ForEachLine(QByteArrayView bytes, Take take) {
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n') continue;
        take(bytes.sliced(lineStart, i - lineStart));
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        lineStart = i + 1;
    }
    if (lineStart < bytes.size()) take(bytes.sliced(lineStart));
}

inline bool IsStrictUtf8(const char* bytes, qsizetype length) {
    return IsStrictUtf8(std::string_view(bytes, static_cast<std::size_t>(length)));
}
inline bool IsStrictUtf8(const QByteArray& bytes) {
    return IsStrictUtf8(bytes.constData(), bytes.size());
}

// Splits file bytes into lines as ForEachLine does, after skipping a UTF-8 BOM. Bytes
// that are not strict UTF-8 anywhere give no lines at all.
QStringList SplitUtf8Lines(const QByteArray& bytes);

// Loads a file as SplitUtf8Lines does. Throws FileOpenError when the file is
// missing, unreadable or not a regular file (a FIFO is refused without waiting);
// invalid UTF-8 is no error and gives an empty list.
QStringList LoadUtf8Lines(const QString& path);

// A text file that a program may find absent, loaded as LoadUtf8Lines loads it.
struct OptionalTextFile {
    enum class State {
        Missing,     // nothing at the path
        Unreadable,  // something is there that cannot be opened (no permission, a FIFO)
        Loaded,      // lines holds its lines (none when it is not strict UTF-8)
    };
    State state = State::Missing;
    QStringList lines;
};
OptionalTextFile LoadUtf8LinesIfPresent(const QString& path);

// The bytes of lines saved as a UTF-8 file: BOM, then each line followed by CR LF.
QByteArray JoinUtf8LinesWithBom(const QStringList& lines);

// text with every LF written as CR LF, as a text-mode stream on the original platform
// writes it. A CR already before an LF is kept as it is and gains a second CR, as there.
QByteArray WithCrLf(const QByteArray& text);

}  // namespace platform
