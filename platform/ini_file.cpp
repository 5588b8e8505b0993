// The profile-file rules on Linux: the file is read whole at every call (it is tiny),
// split into byte lines, and only the lines a write concerns are rebuilt.
#include "platform/ini_file.h"

#include <QByteArrayList>
#include <QFile>
#include <utility>

#include "platform/atomic_file.h"
#include "platform/regular_file.h"
#include "platform/text_helpers.h"
#include "platform/utf8_lines.h"

namespace platform {

namespace {

struct IniLines {
    bool hasBom = false;
    QByteArrayList lines;
};

// The file's byte lines, and whether a BOM opened it (a rewrite keeps it).
IniLines SplitLines(const QByteArray& bytes) {
    IniLines result;
    QByteArrayView text(bytes);
    result.hasBom = text.startsWith(kUtf8Bom);
    if (result.hasBom) text = text.sliced(kUtf8Bom.size());
    ForEachLine(text, [&result](QByteArrayView line) { result.lines.append(line.toByteArray()); });
    return result;
}

QByteArray JoinLines(const IniLines& ini) {
    QByteArray out = ini.hasBom ? kUtf8Bom.toByteArray() : QByteArray();
    for (const QByteArray& line : ini.lines) out += line + "\r\n";
    return out;
}

// What one line of a profile file is, with the names and value it carries.
struct LineKind {
    enum { Other, Section, Key } kind = Other;
    QString name;   // section or key name, trimmed
    QString value;  // key value, trimmed
};

LineKind Classify(const QByteArray& line) {
    LineKind result;
    const QString text = Trim(QString::fromUtf8(line));
    if (text.startsWith(QLatin1Char('['))) {
        const qsizetype close = text.indexOf(QLatin1Char(']'));
        if (close > 0) {
            result.kind = LineKind::Section;
            result.name = Trim(text.mid(1, close - 1));
        }
        return result;
    }
    if (text.startsWith(QLatin1Char(';'))) return result;  // comment
    const qsizetype equals = text.indexOf(QLatin1Char('='));
    if (equals <= 0) return result;
    result.kind = LineKind::Key;
    result.name = Trim(text.left(equals));
    result.value = Trim(text.mid(equals + 1));
    return result;
}

bool SameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Index of the first line holding key inside a section named section, or -1.
qsizetype FindKeyLine(const QByteArrayList& lines, const QString& section, const QString& key) {
    bool inSection = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const LineKind line = Classify(lines.at(i));
        if (line.kind == LineKind::Section)
            inSection = SameName(line.name, section);
        else if (inSection && line.kind == LineKind::Key && SameName(line.name, key))
            return i;
    }
    return -1;
}

// Where a new key of section goes: after the section's last non-blank line; -1 when
// the file has no such section.
qsizetype FindAppendPosition(const QByteArrayList& lines, const QString& section) {
    qsizetype header = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const LineKind line = Classify(lines.at(i));
        if (line.kind != LineKind::Section) continue;
        if (header >= 0) break;
        if (SameName(line.name, section)) header = i;
    }
    if (header < 0) return -1;
    qsizetype position = header + 1;
    for (qsizetype i = header + 1; i < lines.size(); ++i) {
        const LineKind line = Classify(lines.at(i));
        if (line.kind == LineKind::Section) break;
        if (!Trim(QString::fromUtf8(lines.at(i))).isEmpty()) position = i + 1;
    }
    return position;
}

bool HasControlCharacter(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() < 0x20) return true;
    return false;
}

// Names and values that would not read back as written are refused rather than
// written into a file they would break.
bool ReadsBackAsWritten(const QString& section, const QString& key, const QString& value) {
    const QString trimmedKey = Trim(key);
    if (Trim(section).isEmpty() || trimmedKey.isEmpty()) return false;
    if (section.contains(QLatin1Char(']')) || key.contains(QLatin1Char('='))) return false;
    if (trimmedKey.startsWith(QLatin1Char('[')) || trimmedKey.startsWith(QLatin1Char(';')))
        return false;
    return !HasControlCharacter(section) && !HasControlCharacter(key) &&
           !HasControlCharacter(value);
}

}  // namespace

IniFileWriteError::IniFileWriteError(const QString& path)
    : std::runtime_error(QStringLiteral("Unable to write to %1").arg(path).toStdString()),
      path_(path) {}

IniFile::IniFile(QString path) : path_(std::move(path)) {}

QString IniFile::ReadString(const QString& section, const QString& key,
                            const QString& fallback) const {
    QFile file;
    if (!OpenRegularFile(file, path_)) return fallback;
    const IniLines ini = SplitLines(file.readAll());
    const qsizetype index = FindKeyLine(ini.lines, section, key);
    if (index < 0) return fallback;
    return Classify(ini.lines.at(index)).value;
}

void IniFile::WriteString(const QString& section, const QString& key, const QString& value) const {
    if (!ReadsBackAsWritten(section, key, value)) throw IniFileWriteError(path_);
    IniLines ini;
    QFile file;
    if (QFile::exists(path_)) {
        // An existing file that cannot be read must not be replaced by one value alone.
        if (!OpenRegularFile(file, path_)) throw IniFileWriteError(path_);
        ini = SplitLines(file.readAll());
        file.close();
    }
    const QByteArray keyLine = (Trim(key) + QLatin1Char('=') + value).toUtf8();
    const qsizetype existing = FindKeyLine(ini.lines, section, key);
    if (existing >= 0) {
        ini.lines[existing] = keyLine;
    } else if (const qsizetype position = FindAppendPosition(ini.lines, section); position >= 0) {
        ini.lines.insert(position, keyLine);
    } else {
        if (!ini.lines.isEmpty() && !Trim(QString::fromUtf8(ini.lines.last())).isEmpty())
            ini.lines.append(QByteArray());
        ini.lines.append((QLatin1Char('[') + Trim(section) + QLatin1Char(']')).toUtf8());
        ini.lines.append(keyLine);
    }
    if (!WriteFileAtomically(path_, JoinLines(ini), FileAccess::OwnerOnly))
        throw IniFileWriteError(path_);
}

}  // namespace platform
