// The autostart entry is written atomically so that a session starting at the same
// moment never reads half an entry, and for its owner alone: its Exec line runs at every
// login, so no other user may change it, nor put an entry of their own in its place.
#include "platform/autostart.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/atomic_file.h"

namespace platform {

namespace {

// One argument of an Exec key: always quoted, with the four characters that keep a
// special meaning inside quotes escaped, and "%" doubled so it is no field code.
QString QuoteExecArgument(const QString& argument) {
    QString quoted = QStringLiteral("\"");
    for (const QChar c : argument) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
            c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
        if (c == QLatin1Char('%')) quoted += QLatin1Char('%');
    }
    return quoted + QLatin1Char('"');
}

// The string-value escapes every desktop-entry value goes through after quoting.
QString EscapeValue(const QString& value) {
    QString escaped;
    for (const QChar c : value) {
        switch (c.unicode()) {
            case u'\\':
                escaped += QStringLiteral("\\\\");
                break;
            case u'\n':
                escaped += QStringLiteral("\\n");
                break;
            case u'\r':
                escaped += QStringLiteral("\\r");
                break;
            case u'\t':
                escaped += QStringLiteral("\\t");
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

// Creates folder and any of its parents that are missing, each readable and writable by
// its owner alone whatever the umask (as the base-directory rules ask of the folders a
// program makes under the user's configuration folder). Folders that exist are left as
// they are.
bool MakeOwnerOnlyPath(const QString& folder) {
    const QString path = QDir::cleanPath(folder);
    if (QFileInfo(path).isDir()) return true;
    const QString parent = QFileInfo(path).path();
    if (parent != path && !MakeOwnerOnlyPath(parent)) return false;
    return ::mkdir(QFile::encodeName(path).constData(), 0700) == 0 || QFileInfo(path).isDir();
}

}  // namespace

AutostartWriteError::AutostartWriteError(const QString& path)
    : std::runtime_error(
          QStringLiteral("Unable to write the autostart entry %1").arg(path).toStdString()) {}

QString AutostartEntryPath() {
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty() || !QDir::isAbsolutePath(config))
        config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/autostart/fendrik.desktop");
}

QByteArray AutostartEntryText(const QString& executablePath) {
    const QString exec = EscapeValue(QuoteExecArgument(executablePath) + QStringLiteral(" -st"));
    return QStringLiteral(
               "[Desktop Entry]\n"
               "Type=Application\n"
               "Name=Fendrik\n"
               "Comment=Full-text search in your documents\n"
               "Exec=%1\n"
               "Terminal=false\n")
        .arg(exec)
        .toUtf8();
}

void WriteAutostartEntry(const QString& executablePath) {
    const QString path = AutostartEntryPath();
    if (!MakeOwnerOnlyPath(QFileInfo(path).absolutePath()) ||
        !WriteFileAtomically(path, AutostartEntryText(executablePath), FileAccess::OwnerOnly))
        throw AutostartWriteError(path);
}

void DeleteAutostartEntry() { QFile::remove(AutostartEntryPath()); }

}  // namespace platform
