// Path conventions of both programs: "/" as the folder separator, folders always
// carried with their trailing separator, and the folder of the running executable.
#pragma once

#include <QString>

namespace platform {

inline constexpr char PathDelim = '/';

// The folder of the running executable with a trailing PathDelim.
// Needs a QCoreApplication to exist.
QString ExecutableFolder();

// folder with a trailing PathDelim added when it has none.
QString WithTrailingDelim(const QString& folder);

// The extension of path, lower-cased: from the last "." after the last PathDelim;
// "" when the file name has no ".".
QString LowerCaseExtension(const QString& path);

}  // namespace platform
