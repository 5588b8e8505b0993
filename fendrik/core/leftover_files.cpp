// The clean-up at start of the search program's interrupted writes; see leftover_files.h.
#include "fendrik/core/leftover_files.h"

#include <QFileInfo>

#include "fendrik/core/fendrik_ini.h"
#include "fendrik/core/page_file.h"
#include "fendrik/core/quorvel_ini.h"
#include "platform/temporary_files.h"

namespace {

// The temporary files of the one file at path.
void RemoveTemporaryFilesOf(const QString& path) {
    const QFileInfo file(path);
    platform::RemoveTemporaryFiles(
        file.path(), [name = file.fileName()](const QString& target) { return target == name; });
}

}  // namespace

void RemoveSearchProgramTemporaryFiles(const QString& programFolder) {
    platform::RemoveTemporaryFiles(PageSettings{programFolder, QString()}.PagePath(QString()));
    RemoveTemporaryFilesOf(FendrikIniPath(programFolder));
    RemoveTemporaryFilesOf(QuorvelIniPath(programFolder));
}
