// Looking at the index files without opening them; see index_identity.h.
#include "fendrik/core/index_identity.h"

#include <sys/stat.h>

#include <QFile>

#include "common/index_format.h"

FileIdentity FileIdentityOf(const QString& path) {
    // stat follows a symbolic link, so this is the identity of the file it names.
    struct stat status {};
    if (stat(QFile::encodeName(path).constData(), &status) != 0) return {};
    return {static_cast<quint64>(status.st_dev), static_cast<quint64>(status.st_ino),
            static_cast<qint64>(status.st_size), static_cast<qint64>(status.st_mtim.tv_sec),
            static_cast<qint64>(status.st_mtim.tv_nsec)};
}

IndexIdentity ReadIndexIdentity(const QString& programFolder) {
    const IndexFileNames names = IndexFileNamesIn(IndexFolderOf(programFolder));
    // Comparing whole identities with == tells whether any of the three files changed since the
    // search read them.
    return {{FileIdentityOf(names.List), FileIdentityOf(names.TextStore),
             FileIdentityOf(names.FoldedStore)}};
}
