// A run of the index builder killed in the middle of putting its working files in place:
// the replacement stops for good after the given number of renames, leaving the files as
// a crash there would (the marker, the previous files under their second names).
#pragma once

#include <optional>

#include "common/index_replacement.h"
#include "platform/file_ops.h"

namespace testing_support {

// The replacement's result when it ended before the crash could come; nothing when it
// crashed.
inline std::optional<PutInPlaceResult> PutInPlaceAndCrashAfter(const IndexFileNames& names,
                                                               int replacements,
                                                               KeptFiles kept = KeptFiles::None) {
    struct Crash {};
    int done = 0;
    const RenameStep rename = [&](const QString& from, const QString& to) {
        if (done == replacements) throw Crash{};
        ++done;
        return platform::RenameOver(from, to);
    };
    try {
        return PutWorkingFilesInPlace(names, rename, kept);
    } catch (const Crash&) {
        return std::nullopt;
    }
}

}  // namespace testing_support
