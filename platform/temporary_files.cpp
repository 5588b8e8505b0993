#include "platform/temporary_files.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <algorithm>
#include <climits>

#include "platform/file_ops.h"

namespace platform {

namespace {

constexpr char kMark[] = ".fendrik-tmp-";
constexpr qsizetype kMarkLength = sizeof(kMark) - 1;
// 36^7 is above 2^32, so every number drawn fits.
constexpr qsizetype kRandomLength = 7;

bool IsRandomPart(QStringView part) {
    return part.size() == kRandomLength && std::all_of(part.begin(), part.end(), [](QChar c) {
               return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z');
           });
}

// A file name holds at most NAME_MAX bytes: the target's name is cut, at the start of
// a UTF-8 character, so that its temporary name fits. A cut name still tells the file
// apart; it names a prefix of its target.
QByteArray NameWithRoomForTheMark(const QByteArray& target) {
    const qsizetype nameStart = target.lastIndexOf('/') + 1;
    qsizetype end = nameStart + (NAME_MAX - kMarkLength - kRandomLength);
    if (end >= target.size()) return target;
    while (end > nameStart && (static_cast<unsigned char>(target[end]) & 0xC0) == 0x80) --end;
    return target.left(end);
}

}  // namespace

QByteArray TemporaryNameBeside(const QByteArray& target) {
    const QByteArray random = QByteArray::number(QRandomGenerator::global()->generate(), 36);
    return NameWithRoomForTheMark(target) + kMark + random.rightJustified(kRandomLength, '0');
}

std::optional<QString> TargetOfTemporaryName(const QString& fileName) {
    const qsizetype markAt = fileName.size() - kRandomLength - kMarkLength;
    if (markAt < 1 || QStringView(fileName).mid(markAt, kMarkLength) != QLatin1String(kMark) ||
        !IsRandomPart(QStringView(fileName).mid(markAt + kMarkLength)))
        return std::nullopt;
    return fileName.left(markAt);
}

void RemoveTemporaryFiles(const QString& folder,
                          const std::function<bool(const QString& targetName)>& ofTarget) {
    const QString wildcard = QLatin1Char('*') + QLatin1String(kMark) + QLatin1Char('*');
    const QStringList names = QDir(folder).entryList(
        {wildcard}, QDir::Files | QDir::System | QDir::Hidden | QDir::CaseSensitive);
    for (const QString& name : names) {
        const std::optional<QString> target = TargetOfTemporaryName(name);
        if (target && (!ofTarget || ofTarget(*target)))
            RemoveFileIfPresent(QDir(folder).filePath(name));
    }
}

}  // namespace platform
