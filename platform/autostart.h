// Starting the search program at logon: the XDG autostart entry
// $XDG_CONFIG_HOME/autostart/fendrik.desktop (~/.config/autostart/ when the variable is
// unset or not absolute), the desktop's counterpart of a per-user "run at logon" value.
// Its Exec line starts the executable with "-st", so the program comes up in the tray.
#pragma once

#include <QByteArray>
#include <QString>
#include <stdexcept>

namespace platform {

// Raised when the autostart entry cannot be written.
class AutostartWriteError : public std::runtime_error {
public:
    explicit AutostartWriteError(const QString& path);
};

// Full path of the autostart entry for the current user and environment.
QString AutostartEntryPath();

// The entry's bytes (UTF-8, LF line ends): the executable path quoted and escaped by
// the desktop-entry rules, followed by " -st", so any path starts the right file.
QByteArray AutostartEntryText(const QString& executablePath);

// Writes the entry for its owner alone (0600, in folders of 0700 where they have to be
// made), replacing an existing one. Throws AutostartWriteError.
void WriteAutostartEntry(const QString& executablePath);

// Deletes the entry; a missing entry is no error, and a failure is silent (the
// registry value's deletion was silent too).
void DeleteAutostartEntry();

}  // namespace platform
