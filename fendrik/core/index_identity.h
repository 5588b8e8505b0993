// Which index files a search read. The index builder puts a new index in place by
// renaming new files over sindexi.dat, sindex.dat and sindexc.dat, so a replaced file
// has another inode (and mostly another size and time). The identity is what the files
// are, not a flag of this program: an update run from anywhere else is seen too.
#pragma once

#include <QString>
#include <QtGlobal>
#include <array>

// Device, inode, size and modification time of one file; all zero for a file that
// cannot be looked at (missing, no permission).
struct FileIdentity {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedSeconds = 0;
    qint64 modifiedNanoseconds = 0;

    bool operator==(const FileIdentity&) const = default;
};

// The identities of filter/sindexi.dat, filter/sindex.dat and filter/sindexc.dat.
struct IndexIdentity {
    std::array<FileIdentity, 3> files;

    bool operator==(const IndexIdentity&) const = default;
};

FileIdentity FileIdentityOf(const QString& path);

// The index files under programFolder (with a trailing "/") as they are now.
IndexIdentity ReadIndexIdentity(const QString& programFolder);
