#include "platform/utf8_lines.h"

#include <QFile>
#include <QFileInfo>
#include <cstdint>
#include <cstring>

#include "platform/atomic_file.h"
#include "platform/regular_file.h"

namespace platform {

FileOpenError::FileOpenError(const QString& path)
    : std::runtime_error("Cannot open file \"" + path.toStdString() + "\""), path_(path) {}

bool IsStrictUtf8(const char* bytes, qsizetype length) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes);
    qsizetype i = 0;
    while (i < length) {
        const unsigned char lead = p[i];
        if (lead < 0x80) {
            ++i;
            // Runs of ASCII, the bulk of index lists and settings, go eight bytes at a time.
            while (length - i >= 8) {
                std::uint64_t word;
                std::memcpy(&word, p + i, sizeof word);
                if ((word & 0x8080808080808080ULL) != 0) break;
                i += 8;
            }
            continue;
        }
        int extra;
        unsigned char min2 = 0x80, max2 = 0xBF;  // allowed range of the second byte
        if (lead >= 0xC2 && lead <= 0xDF) {
            extra = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            extra = 2;
            if (lead == 0xE0) min2 = 0xA0;  // overlong
            if (lead == 0xED) max2 = 0x9F;  // surrogates
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            extra = 3;
            if (lead == 0xF0) min2 = 0x90;  // overlong
            if (lead == 0xF4) max2 = 0x8F;  // above U+10FFFF
        } else {
            return false;
        }
        if (length - i <= extra) return false;
        if (p[i + 1] < min2 || p[i + 1] > max2) return false;
        for (int k = 2; k <= extra; ++k)
            if ((p[i + k] & 0xC0) != 0x80) return false;
        i += extra + 1;
    }
    return true;
}

QStringList SplitUtf8Lines(const QByteArray& bytes) {
    QByteArrayView text(bytes);
    if (text.startsWith(kUtf8Bom)) text = text.sliced(kUtf8Bom.size());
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
