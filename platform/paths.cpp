#include "platform/paths.h"

#include <QCoreApplication>

namespace platform {

QString ExecutableFolder() { return WithTrailingDelim(QCoreApplication::applicationDirPath()); }

QString WithTrailingDelim(const QString& folder) {
    if (folder.endsWith(QLatin1Char(PathDelim))) return folder;
    return folder + QLatin1Char(PathDelim);
}

}  // namespace platform
