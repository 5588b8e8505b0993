#include "quorvel/index_files.h"

#include <QFile>
#include <QFileInfo>
#include <array>
#include <ctime>

#include "platform/atomic_file.h"
#include "platform/file_ops.h"
#include "platform/utf8_lines.h"

IndexFileNames IndexFileNamesIn(const QString& exeFolder) {
    return {exeFolder + QStringLiteral("sindexi.dat"), exeFolder + QStringLiteral("sindex.dat"),
            exeFolder + QStringLiteral("sindexc.dat"), exeFolder + QStringLiteral("_sindexi.dat"),
            exeFolder + QStringLiteral("_sindex.dat"), exeFolder + QStringLiteral("_sindexc.dat")};
}

QString FileListEntry(const QString& path, qint64 lastWriteSeconds, quint64 size) {
    const std::time_t seconds = static_cast<std::time_t>(lastWriteSeconds);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    // The size field holds the low 32 bits only, as the list has always stored it.
    const unsigned lowBits = static_cast<quint32>(size);
    return path + QString::asprintf(";;%d%02d%02d;;%d%02d%02d;;%u", utc.tm_year + 1900,
                                    utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min,
                                    utc.tm_sec, lowBits);
}

QByteArray IndexListLine(const QString& entry, qint32 textLen, qint32 pathLen, qint32 offset) {
    QByteArray line = entry.toUtf8();
    line += ";;" + QByteArray::number(textLen) + ";;" + QByteArray::number(pathLen) + ";;" +
            QByteArray::number(offset) + "\r\n";
    return line;
}

bool IsRepresentablePath(const QString& path) {
    if (path.contains(QLatin1String(";;")) || path.contains(QLatin1Char('\r')) ||
        path.contains(QLatin1Char('\n')))
        return false;
    return path.toUtf8().size() <= kMaxPathBytes;
}

std::optional<WorkingFile> CreateWorkingFiles(const IndexFileNames& names) {
    const std::array<std::pair<const QString*, WorkingFile>, 3> order{{
        {&names.WorkingTextStore, WorkingFile::TextStore},
        {&names.WorkingList, WorkingFile::List},
        {&names.WorkingFoldedStore, WorkingFile::FoldedStore},
    }};
    for (const auto& [name, which] : order) {
        QFile file(*name);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return which;
    }
    return std::nullopt;
}

QStringList LoadOldIndexList(const IndexFileNames& names) {
    if (!QFileInfo::exists(names.List)) return {};
    try {
        return platform::LoadUtf8Lines(names.List);
    } catch (const platform::FileOpenError&) {
        return {};
    }
}

namespace {

struct Replacement {
    QString working;
    QString final;
    QString previous;  // second name of the previous final file while the set is replaced
    bool hadPrevious = false;
};

std::array<Replacement, 3> ReplacementsOf(const IndexFileNames& names) {
    const QString suffix = QStringLiteral(".previous");
    return {{{names.WorkingList, names.List, names.List + suffix},
             {names.WorkingTextStore, names.TextStore, names.TextStore + suffix},
             {names.WorkingFoldedStore, names.FoldedStore, names.FoldedStore + suffix}}};
}

// Keeps the previous final file under a second name; a hard link costs nothing, a copy
// is the way on file systems without links.
bool KeepPrevious(Replacement& r) {
    if (!platform::RemoveFileIfPresent(r.previous)) return false;
    r.hadPrevious = QFileInfo::exists(r.final);
    if (!r.hadPrevious) return true;
    return platform::HardLink(r.final, r.previous) ||
           platform::CopyFileAtomically(r.final, r.previous);
}

// Puts back what stood at the final names of the first count replacements.
bool RestorePrevious(std::array<Replacement, 3>& set, std::size_t count, const RenameStep& rename) {
    bool restored = true;
    for (std::size_t i = count; i-- > 0;) {
        Replacement& r = set[i];
        const bool ok =
            r.hadPrevious ? rename(r.previous, r.final) : platform::RemoveFileIfPresent(r.final);
        restored = restored && ok;
    }
    return restored;
}

}  // namespace

PutInPlaceResult PutWorkingFilesInPlace(const IndexFileNames& names) {
    return PutWorkingFilesInPlace(names, platform::RenameOver);
}

PutInPlaceResult PutWorkingFilesInPlace(const IndexFileNames& names, const RenameStep& rename) {
    std::array<Replacement, 3> set = ReplacementsOf(names);
    const auto dropPrevious = [&set] {
        for (const Replacement& r : set) platform::RemoveFileIfPresent(r.previous);
    };
    for (const Replacement& r : set) {
        if (!QFileInfo(r.working).isFile()) return PutInPlaceResult::PreviousKept;
    }
    for (Replacement& r : set) {
        if (!KeepPrevious(r)) {
            dropPrevious();
            return PutInPlaceResult::PreviousKept;
        }
    }
    for (std::size_t i = 0; i < set.size(); ++i) {
        if (rename(set[i].working, set[i].final)) continue;
        const bool restored = RestorePrevious(set, i, rename);
        dropPrevious();
        if (restored) return PutInPlaceResult::PreviousKept;
        // Parts of two runs may stand side by side now: without a list nothing reads them.
        platform::RemoveFileIfPresent(names.List);
        return PutInPlaceResult::IndexRemoved;
    }
    dropPrevious();
    return PutInPlaceResult::Done;
}

void DeleteWorkingFiles(const IndexFileNames& names) {
    platform::RemoveFileIfPresent(names.WorkingList);
    platform::RemoveFileIfPresent(names.WorkingTextStore);
    platform::RemoveFileIfPresent(names.WorkingFoldedStore);
}
