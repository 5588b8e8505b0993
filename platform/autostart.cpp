// The autostart entry is written atomically so that a session starting at the same
// moment never reads half an entry.
#include "platform/autostart.h"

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
    if (!QDir().mkpath(QFileInfo(path).absolutePath()) ||
        !WriteFileAtomically(path, AutostartEntryText(executablePath)))
        throw AutostartWriteError(path);
}

void DeleteAutostartEntry() { QFile::remove(AutostartEntryPath()); }

}  // namespace platform
