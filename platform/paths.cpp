/*
 * Path helpers that treat "/" as the only separator: folders gain one trailing separator, and
 * extensions are taken from the file name alone.
 */
#include "platform/paths.h"

#include <QCoreApplication>

namespace platform {

QString ExecutableFolder() { return WithTrailingDelim(QCoreApplication::applicationDirPath()); }

QString WithTrailingDelim(const QString& folder) {
    if (folder.endsWith(QLatin1Char(PathDelim))) return folder;
    return folder + QLatin1Char(PathDelim);
}

QString LowerCaseExtension(const QString& path) {
    const qsizetype nameStart = path.lastIndexOf(QLatin1Char(PathDelim)) + 1;
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    // A dot before the name's start is in a folder: "/a.b/c" gives nameStart 5 and dot 2, so "".
    // With no "/" and no dot, both searches give -1 and 0, and the result is "" as well.
    if (dot < nameStart) return QString();
    return path.mid(dot).toLower();
}

}  // namespace platform
