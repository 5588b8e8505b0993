/*
 * Reads text files into lines only when they are wholly strict UTF-8 after an optional BOM, and
 * writes lines back with a BOM and CR LF endings.
 */
#include "platform/utf8_lines.h"

#include <QFile>
#include <QFileInfo>

#include "platform/regular_file.h"

namespace platform {

FileOpenError::FileOpenError(const QString& path)
    : std::runtime_error("Cannot open file \"" + path.toStdString() + "\""), path_(path) {}

QStringList SplitUtf8Lines(const QByteArray& bytes) {
    QByteArrayView text(bytes);
    if (text.startsWith(kUtf8Bom)) text = text.sliced(kUtf8Bom.size());
    // The whole text is checked before any line is built, so one bad byte anywhere yields an empty
    // list rather than a partial one.
    if (!IsStrictUtf8(text.data(), text.size())) return {};
    QStringList lines;
    ForEachLine(text, [&lines](QByteArrayView line) { lines.append(QString::fromUtf8(line)); });
    return lines;
}

QStringList LoadUtf8Lines(const QString& path) {
    OptionalTextFile file = LoadUtf8LinesIfPresent(path);
    if (file.state != OptionalTextFile::State::Loaded) throw FileOpenError(path);
    return file.lines;
}

OptionalTextFile LoadUtf8LinesIfPresent(const QString& path) {
    using State = OptionalTextFile::State;
    // Testing existence first is what tells Missing from Unreadable: whatever OpenRegularFile
    // refuses at an existing path counts as Unreadable.
    if (!QFileInfo::exists(path)) return {State::Missing, {}};
    QFile file;
    if (!OpenRegularFile(file, path)) return {State::Unreadable, {}};
    return {State::Loaded, SplitUtf8Lines(file.readAll())};
}

QByteArray JoinUtf8LinesWithBom(const QStringList& lines) {
    QByteArray bytes = kUtf8Bom.toByteArray();
    for (const QString& line : lines) {
        bytes += line.toUtf8();
        bytes += "\r\n";
    }
    return bytes;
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
