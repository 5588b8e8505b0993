// Profile (ini) files as the search program keeps fendrik.ini: one value read or
// written per call, each call going to the file afresh, with the classic profile rules.
// Section and key names match without regard to case; values come back trimmed; a
// write replaces the key's line where it stands, or appends the key at the end of its
// section, or appends the section at the end of the file. The file is UTF-8 with CR LF
// line ends; lines the module does not touch keep their bytes, so nothing a user wrote
// by hand is lost (not even text that is not valid UTF-8).
#pragma once

#include <QString>
#include <stdexcept>

namespace platform {

// Raised when a value cannot be written: the file cannot be read or replaced, or the
// section, key or value cannot stand on one profile line.
class IniFileWriteError : public std::runtime_error {
public:
    explicit IniFileWriteError(const QString& path);
    QString path() const { return path_; }

private:
    QString path_;
};

class IniFile {
public:
    // Names the file; nothing is opened until a value is read or written.
    explicit IniFile(QString path);

    QString fileName() const { return path_; }

    // The value of key in section, trimmed of blanks; fallback when the file is missing
    // or unreadable, or holds no such key. The first such key in the file wins.
    QString ReadString(const QString& section, const QString& key, const QString& fallback) const;

    // Writes "key=value" into section (created when missing). The file is replaced
    // atomically, so a reader never sees it half written, and is its owner's alone
    // (0600) whatever the umask: settings are nobody else's to read or change.
    // Throws IniFileWriteError.
    void WriteString(const QString& section, const QString& key, const QString& value) const;

private:
    QString path_;
};

}  // namespace platform
