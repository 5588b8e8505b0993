#include "quorvel/folder_walk.h"

#include <QCoreApplication>
#include <array>
#include <set>
#include <string>
#include <utility>

#include "common/index_format.h"
#include "platform/folder_listing.h"
#include "platform/paths.h"
#include "platform/utf8_lines.h"
#include "quorvel/index_files.h"
#include "quorvel/stop_signals.h"

namespace {

// Trees of the operating system whose files are never indexed. These are not even
// entered: nothing there can be listed, and walking them can be endless.
const std::array<QLatin1String, 3> kTreesNotEntered = {
    QLatin1String("/proc/"), QLatin1String("/sys/"), QLatin1String("/dev/")};
// These are walked like any folder, but none of their files is listed.
const std::array<QLatin1String, 4> kTreesNotListed = {
    QLatin1String("/run/"), QLatin1String("/boot/"), QLatin1String("/usr/"),
    QLatin1String("/snap/")};
const QLatin1String kTrash("/.local/share/trash/");

bool StartsWithAny(const QString& path, const auto& trees) {
    for (const QLatin1String& tree : trees)
        if (path.startsWith(tree)) return true;
    return false;
}

bool IsTreeNotEntered(const QString& folder) { return StartsWithAny(folder, kTreesNotEntered); }

class FolderWalk {
public:
    explicit FolderWalk(IndexRunState& state) : state_(state) {
        // The search program's folder is ExeFolder without its "filter/".
        constexpr qsizetype kFilterLength = std::char_traits<char>::length(kIndexFolderName);
        if (state.ExeFolder.size() > kFilterLength)
            programFolder_ = state.ExeFolder.chopped(kFilterLength).toLower();
        for (const QString& entry : state.ExcludeList)
            if (!entry.isEmpty()) excludes_.append(entry.toLower());
    }

    void Walk(const QString& folder) {
        if (IsTreeNotEntered(folder)) return;
        platform::FolderListing listing;
        if (!platform::ListFolder(folder.toUtf8(), listing)) return;
        if (!entered_.insert({listing.device, listing.inode}).second) return;
        // Reached through a link to "/", the root's proc, sys and dev no longer have
        // paths that begin with "/proc/" and the like: they are known by their parent.
        const bool isRoot = platform::IsRootFolder(listing);
        for (const platform::FolderEntry& entry : listing.entries) {
            QCoreApplication::processEvents();
            StopIfSignalled();  // a walk of a large tree can take long
            // The index is UTF-8 throughout: a name that is not cannot be stored.
            if (!platform::IsStrictUtf8(entry.name)) continue;
            const QString name = QString::fromUtf8(entry.name);
            if (entry.kind == platform::FolderEntry::Kind::Folder) {
                const QString subfolder = folder + name + QLatin1Char(platform::PathDelim);
                if (isRoot && IsTreeNotEntered(QLatin1Char(platform::PathDelim) + name +
                                               QLatin1Char(platform::PathDelim)))
                    continue;
                if (entry.isLink && LeadsIntoTreeNotEntered(subfolder)) continue;
                Walk(subfolder);
            } else if (entry.kind == platform::FolderEntry::Kind::File) {
                const QString path = folder + name;
                if (IsListed(path))
                    state_.FileList.append(FileListEntry(path, entry.lastWriteSeconds, entry.size));
            }
        }
    }

    static bool LeadsIntoTreeNotEntered(const QString& folder) {
        const QByteArray real = platform::RealPath(folder.toUtf8());
        return IsTreeNotEntered(QString::fromUtf8(real) + QLatin1Char(platform::PathDelim));
    }

private:
    bool IsExcluded(const QString& path) const {
        const QString lower = path.toLower();
        if (!programFolder_.isEmpty() && lower.contains(programFolder_)) return true;
        if (IsTreeNotEntered(path) || StartsWithAny(path, kTreesNotListed)) return true;
        if (lower.contains(kTrash)) return true;
        for (const QString& exclude : excludes_)
            if (lower.contains(exclude)) return true;
        return false;
    }

    bool HasListedType(const QString& path) const {
        const QString extension = platform::LowerCaseExtension(path);
        // The comparison is exact: an entry in capitals never matches.
        return !extension.isEmpty() && state_.FileTypeList.contains(extension);
    }

    bool IsListed(const QString& path) const {
        return !IsExcluded(path) && HasListedType(path) && IsRepresentablePath(path);
    }

    IndexRunState& state_;
    QString programFolder_;
    QStringList excludes_;
    std::set<std::pair<quint64, quint64>> entered_;
};

}  // namespace

void ScanFolder(IndexRunState& state, const QString& folder) {
    // A relative folder would be walked from wherever the builder happened to start,
    // and its paths could not be opened by the search program: it adds nothing.
    if (!folder.startsWith(QLatin1Char(platform::PathDelim))) return;
    FolderWalk walk(state);
    const QString start = platform::WithTrailingDelim(folder);
    // A search folder that is itself a link into /proc/ and the like is not walked.
    if (FolderWalk::LeadsIntoTreeNotEntered(start)) return;
    walk.Walk(start);
}
