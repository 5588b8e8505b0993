/*
 * Creates, reads and removes the index files around a run. Creating the working files and loading
 * the old list both first settle an interrupted replacement, because that recovery reads the state
 * of the working files before they are emptied.
 */
#include "quorvel/index_files.h"

#include <array>

#include "platform/file_ops.h"
#include "platform/utf8_lines.h"

std::optional<WorkingFile> CreateWorkingFiles(const IndexFileNames& names) {
    RecoverInterruptedReplacement(names);
    // The order matters: on a failure the returned value names the first file not created, and the
    // files before it already exist, empty.
    const std::array<std::pair<const QString*, WorkingFile>, 3> order{{
        {&names.WorkingTextStore, WorkingFile::TextStore},
        {&names.WorkingList, WorkingFile::List},
        {&names.WorkingFoldedStore, WorkingFile::FoldedStore},
    }};
    // Owner-only: the files will hold the text and the paths of the user's documents.
    for (const auto& [name, which] : order)
        if (!platform::CreateEmptyOwnerOnlyFile(*name)) return which;
    return std::nullopt;
}

QStringList LoadOldIndexList(const IndexFileNames& names) {
    RecoverInterruptedReplacement(names);
    return platform::LoadUtf8LinesIfPresent(names.List).lines;
}

void DeleteWorkingFiles(const IndexFileNames& names) {
    platform::RemoveFileIfPresent(names.WorkingList);
    platform::RemoveFileIfPresent(names.WorkingTextStore);
    platform::RemoveFileIfPresent(names.WorkingFoldedStore);
}
