// Listing one folder as the index builder's walk needs it: the entries in the order the
// file system returns them, each with what stat reports after following links (a link
// to a folder counts as a folder, a link to a file as a file, a dangling link is left
// out), and the identity of the listed folder, so that a walk can enter each folder once.
#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <vector>

namespace platform {

struct FolderEntry {
    enum class Kind {
        Folder,
        File,
        Other
    };  // File: a regular file; Other: devices, pipes, sockets

    QByteArray name;  // as the file system holds it: bytes, not necessarily UTF-8
    Kind kind = Kind::Other;
    bool isLink = false;
    qint64 lastWriteSeconds = 0;  // since 1970-01-01 UTC
    quint64 size = 0;
};

struct FolderListing {
    quint64 device = 0;  // device and inode of the listed folder itself
    quint64 inode = 0;
    std::vector<FolderEntry> entries;  // without "." and ".."
};

// Lists folder (a path in the file system's bytes). False when it cannot be listed:
// missing, not a folder, no permission, a path too long.
bool ListFolder(const QByteArray& folder, FolderListing& listing);

// Whether the listed folder is the root folder "/" itself, however it was reached.
bool IsRootFolder(const FolderListing& listing);

// The path with every link resolved; empty when it cannot be resolved.
QByteArray RealPath(const QByteArray& path);

}  // namespace platform
