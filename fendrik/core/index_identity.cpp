// Looking at the index files without opening them; see index_identity.h.
#include "fendrik/core/index_identity.h"

#include <sys/stat.h>

#include <QFile>

FileIdentity FileIdentityOf(const QString& path) {
    struct stat status {};
    if (stat(QFile::encodeName(path).constData(), &status) != 0) return {};
    return {static_cast<quint64>(status.st_dev), static_cast<quint64>(status.st_ino),
            static_cast<qint64>(status.st_size), static_cast<qint64>(status.st_mtim.tv_sec),
            static_cast<qint64>(status.st_mtim.tv_nsec)};
}

IndexIdentity ReadIndexIdentity(const QString& programFolder) {
    const QString filter = programFolder + QStringLiteral("filter/");
    return {{FileIdentityOf(filter + QStringLiteral("sindexi.dat")),
             FileIdentityOf(filter + QStringLiteral("sindex.dat")),
             FileIdentityOf(filter + QStringLiteral("sindexc.dat"))}};
}
