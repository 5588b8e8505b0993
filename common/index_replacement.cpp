#include "common/index_replacement.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>

#include "platform/atomic_file.h"
#include "platform/file_ops.h"
#include "platform/folder_sync.h"
#include "platform/regular_file.h"

namespace {

struct Replacement {
    QString working;
    QString final;
    QString previous;  // second name of the previous final file while the set is replaced
    bool hadPrevious = false;
    bool kept = false;  // not replaced: the final file stays as it is
};

std::array<Replacement, 3> ReplacementsOf(const IndexFileNames& names) {
    const QString suffix = QStringLiteral(".previous");
    return {{{names.WorkingList, names.List, names.List + suffix},
             {names.WorkingTextStore, names.TextStore, names.TextStore + suffix},
             {names.WorkingFoldedStore, names.FoldedStore, names.FoldedStore + suffix}}};
}

// Stands beside the index while its files are replaced. It holds, per final file, "1"
// when a previous file existed, "0" when none did and "k" when the file is kept as it
// is, so that a run after a crash can put the previous set back
// (RecoverInterruptedReplacement).
QString MarkerOf(const IndexFileNames& names) { return names.List + QStringLiteral(".replacing"); }

void DropPrevious(const std::array<Replacement, 3>& set) {
    for (const Replacement& r : set) platform::RemoveFileIfPresent(r.previous);
}

// Keeps the previous final file under a second name; a hard link costs nothing, a copy
// is the way on file systems without links.
bool KeepPrevious(const Replacement& r) {
    if (!platform::RemoveFileIfPresent(r.previous)) return false;
    if (!r.hadPrevious || r.kept) return true;
    return platform::HardLink(r.final, r.previous) ||
           platform::CopyFileAtomically(r.final, r.previous, platform::FileAccess::OwnerOnly);
}

// Puts back what stood at the final names of the first count replacements.
bool RestorePrevious(std::array<Replacement, 3>& set, std::size_t count, const RenameStep& rename) {
    bool restored = true;
    for (std::size_t i = count; i-- > 0;) {
        Replacement& r = set[i];
        if (r.kept) continue;
        const bool ok =
            r.hadPrevious ? rename(r.previous, r.final) : platform::RemoveFileIfPresent(r.final);
        restored = restored && ok;
    }
    return restored;
}

}  // namespace

bool ReplacementIsMarked(const IndexFileNames& names) { return QFileInfo::exists(MarkerOf(names)); }

bool RecoverInterruptedReplacement(const IndexFileNames& names) {
    const QString marker = MarkerOf(names);
    if (!QFileInfo::exists(marker)) return false;
    std::array<Replacement, 3> set = ReplacementsOf(names);
    QByteArray hadPrevious;
    {
        QFile file;
        if (platform::OpenRegularFile(file, marker)) hadPrevious = file.read(16);
    }
    const bool known =
        hadPrevious.size() == 3 &&
        hadPrevious.count('0') + hadPrevious.count('1') + hadPrevious.count('k') == 3;
    for (std::size_t i = 0; known && i < set.size(); ++i)
        set[i].kept = hadPrevious[static_cast<qsizetype>(i)] == 'k';
    // A working file that is gone was renamed over its final name.
    const bool allReplaced = std::none_of(set.begin(), set.end(), [](const Replacement& r) {
        return !r.kept && QFileInfo::exists(r.working);
    });
    bool consistent = true;
    if (!allReplaced) {
        for (std::size_t i = 0; known && i < set.size(); ++i) {
            const Replacement& r = set[i];
            if (r.kept || QFileInfo::exists(r.working)) continue;
            if (hadPrevious[static_cast<qsizetype>(i)] == '0')
                consistent = platform::RemoveFileIfPresent(r.final) && consistent;
            else if (QFileInfo::exists(r.previous))  // not yet put back before the crash
                consistent = platform::RenameOver(r.previous, r.final) && consistent;
        }
        consistent = consistent && known;
    }
    if (!consistent) platform::RemoveFileIfPresent(names.List);
    DropPrevious(set);
    platform::RemoveFileIfPresent(marker);
    return true;
}

PutInPlaceResult PutWorkingFilesInPlace(const IndexFileNames& names, KeptFiles kept) {
    return PutWorkingFilesInPlace(names, platform::RenameOver, kept);
}

PutInPlaceResult PutWorkingFilesInPlace(const IndexFileNames& names, const RenameStep& rename,
                                        KeptFiles kept) {
    std::array<Replacement, 3> set = ReplacementsOf(names);
    set[1].kept = set[2].kept = kept == KeptFiles::Stores;
    QByteArray hadPrevious;
    for (Replacement& r : set) {
        if (r.kept) {
            hadPrevious += 'k';
            continue;
        }
        if (!QFileInfo(r.working).isFile()) return PutInPlaceResult::PreviousKept;
        r.hadPrevious = QFileInfo::exists(r.final);
        hadPrevious += r.hadPrevious ? '1' : '0';
    }
    const QString marker = MarkerOf(names);
    if (!platform::WriteFileAtomically(marker, hadPrevious, platform::FileAccess::OwnerOnly)) {
        platform::RemoveFileIfPresent(marker);  // one that stands but did not reach the disk
        return PutInPlaceResult::PreviousKept;
    }
    const auto finish = [&](PutInPlaceResult result) {
        // The renames are durable before the marker goes and before the run says the
        // index was replaced (or kept): with its folder synced, no power cut brings a
        // previous file back. A replacement whose folder cannot be synced is none: the
        // previous set is put back.
        if (!platform::SyncFolderOf(names.List) && result == PutInPlaceResult::Done) {
            if (RestorePrevious(set, set.size(), rename)) {
                result = PutInPlaceResult::PreviousKept;
            } else {
                platform::RemoveFileIfPresent(names.List);
                result = PutInPlaceResult::IndexRemoved;
            }
        }
        DropPrevious(set);
        platform::RemoveFileIfPresent(marker);
        return result;
    };
    for (const Replacement& r : set)
        if (!KeepPrevious(r)) return finish(PutInPlaceResult::PreviousKept);
    for (std::size_t i = 0; i < set.size(); ++i) {
        if (set[i].kept || rename(set[i].working, set[i].final)) continue;
        if (RestorePrevious(set, i, rename)) return finish(PutInPlaceResult::PreviousKept);
        // Parts of two runs may stand side by side now: without a list nothing reads them.
        platform::RemoveFileIfPresent(names.List);
        return finish(PutInPlaceResult::IndexRemoved);
    }
    return finish(PutInPlaceResult::Done);
}

