/*
 * A folder is read through one DIR handle whose descriptor is the base for every fstatat, so
 * entries are looked up in the opened folder rather than by rebuilt paths. The folder's own device
 * and inode are recorded first, and IsRootFolder compares them with a fresh stat of "/". RealPath
 * wraps realpath and frees its malloc'd result.
 */
#include "platform/folder_listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cstdlib>
#include <memory>

namespace platform {

namespace {

// Closes the DIR on every return path, including the early return after a failed fstat.
struct DirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};

}  // namespace

bool ListFolder(const QByteArray& folder, FolderListing& listing) {
    // Cleared first, so a folder that cannot be listed leaves an empty list, not the previous one.
    listing.entries.clear();
    std::unique_ptr<DIR, DirCloser> dir(opendir(folder.constData()));
    if (!dir) return false;
    const int dirFd = dirfd(dir.get());
    struct stat self {};
    if (fstat(dirFd, &self) != 0) return false;
    listing.device = static_cast<quint64>(self.st_dev);
    listing.inode = static_cast<quint64>(self.st_ino);
    while (const dirent* item = readdir(dir.get())) {
        const QByteArray name(item->d_name);
        if (name == "." || name == "..") continue;
        struct stat target {};
        if (fstatat(dirFd, item->d_name, &target, 0) != 0) continue;  // dangling or gone
        FolderEntry entry;
        entry.name = name;
        // Kind stays Other for anything that is neither a folder nor a regular file once links are
        // followed.
        if (S_ISDIR(target.st_mode))
            entry.kind = FolderEntry::Kind::Folder;
        else if (S_ISREG(target.st_mode))
            entry.kind = FolderEntry::Kind::File;
        if (item->d_type == DT_UNKNOWN) {  // file systems that do not say: ask
            struct stat own {};
            entry.isLink = fstatat(dirFd, item->d_name, &own, AT_SYMLINK_NOFOLLOW) == 0 &&
                           S_ISLNK(own.st_mode);
        } else {
            // d_type describes the entry itself, so a link to a folder has kind Folder and isLink
            // true.
            entry.isLink = item->d_type == DT_LNK;
        }
        // Time and size come from the followed target: a link reports the file it points to.
        entry.lastWriteSeconds = static_cast<qint64>(target.st_mtime);
        entry.size = static_cast<quint64>(target.st_size);
        listing.entries.push_back(std::move(entry));
    }
    return true;
}

bool IsRootFolder(const FolderListing& listing) {
    struct stat root {};
    // Device and inode are compared rather than paths, so "/" reached through any link still
    // matches.
    return stat("/", &root) == 0 && static_cast<quint64>(root.st_dev) == listing.device &&
           static_cast<quint64>(root.st_ino) == listing.inode;
}

QByteArray RealPath(const QByteArray& path) {
    std::unique_ptr<char, decltype(&std::free)> resolved(realpath(path.constData(), nullptr),
                                                         &std::free);
    return resolved ? QByteArray(resolved.get()) : QByteArray();
}

}  // namespace platform
