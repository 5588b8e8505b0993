// What one index run works on: the settings read from quorvel.ini, the files the walk
// found and the index builder's own folder. The program creates one object at start,
// fills ExeFolder, and passes it to every step of the run; no step keeps it.
#pragma once

#include <QString>
#include <QStringList>

struct IndexRunState {
    // One FileListEntry per document the walk found, in walk order; its order is the
    // order of the index list.
    QStringList FileList;
    // The [FileType] lines of quorvel.ini as they stand (".doc", ".pdf", ...).
    QStringList FileTypeList;
    // The [SearchDir] lines: folders to walk, each normally ending with "/".
    QStringList SearchFolderList;
    // The [ExtraDir] lines: files and folders whose paths the walk leaves out.
    QStringList ExcludeList;
    // True for "Reindex=full", and when the run finds no usable old index list.
    bool FullRebuild = false;
    // The folder of the index builder with a trailing "/": the program folder's filter/.
    // Every file name of the builder's own is built from it.
    QString ExeFolder;
};
