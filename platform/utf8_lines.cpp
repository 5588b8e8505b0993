#include "platform/utf8_lines.h"

#include <QFile>

#include "platform/atomic_file.h"
#include "platform/regular_file.h"

namespace platform {

FileOpenError::FileOpenError(const QString& path)
    : std::runtime_error("Cannot open file \"" + path.toStdString() + "\""), path_(path) {}

QStringList SplitUtf8Lines(const QByteArray& bytes) {
    QByteArrayView text(bytes);
    if (text.startsWith(kUtf8Bom)) text = text.sliced(kUtf8Bom.size());
    if (!IsStrictUtf8(text.data(), text.size())) return {};
    QStringList lines;
    ForEachLine(text, [&lines](QByteArrayView line) { lines.append(QString::fromUtf8(line)); });
    return lines;
}

QStringList LoadUtf8Lines(const QString& path) {
    QFile file;
    if (!OpenRegularFile(file, path)) throw FileOpenError(path);
    return SplitUtf8Lines(file.readAll());
}

QByteArray JoinUtf8LinesWithBom(const QStringList& lines) {
    QByteArray bytes = kUtf8Bom.toByteArray();
    for (const QString& line : lines) {
        bytes += line.toUtf8();
        bytes += "\r\n";
    }
    return bytes;
}

bool SaveUtf8Lines(const QString& path, const QStringList& lines) {
    return WriteFileAtomically(path, JoinUtf8LinesWithBom(lines));
}

QByteArray WithCrLf(const QByteArray& text) {
    QByteArray out;
    out.reserve(text.size() + text.count('\n'));
    for (const char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

}  // namespace platform
