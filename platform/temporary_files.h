// The names of the temporary files that atomic writes (atomic_file.h) put beside their
// targets, and the removal of those that a killed writer left behind. A temporary file
// is named after its target: the target's name, ".fendrik-tmp-" and seven random
// letters or digits ("srep.txt.fendrik-tmp-01o8y0p"), a name that no user's file is
// likely to have, so that a leftover can be told apart from everything else.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

namespace platform {

// A fresh temporary name for target (a path in the file system's bytes).
QByteArray TemporaryNameBeside(const QByteArray& target);

// The target's name when fileName (a name without its folder) is a temporary file's.
std::optional<QString> TargetOfTemporaryName(const QString& fileName);

// Removes the temporary files in folder whose target's name ofTarget accepts (every
// one without it). Only for a folder where no one can be writing such a file: under
// the lock that guards its writers.
void RemoveTemporaryFiles(const QString& folder,
                          const std::function<bool(const QString& targetName)>& ofTarget = {});

}  // namespace platform
