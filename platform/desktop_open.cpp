#include "platform/desktop_open.h"

#include <QFileInfo>
#include <QStandardPaths>

#include "platform/background_process.h"

namespace platform {

bool StartDetached(const QString& program, const QStringList& arguments) {
    // Not waited for; reaped from the event loop when it ends.
    return BackgroundProcess::Start(program, arguments, SpawnStderr::Null) != nullptr;
}

QString FindTextEditor() {
    // Graphical editors of the common desktops, most widespread first; terminal
    // editors are left out, as the program has no terminal to show them in.
    static const char* const kEditors[] = {
        "gnome-text-editor", "gedit",   "kate",  "kwrite", "mousepad", "xed", "pluma",
        "featherpad",        "leafpad", "geany",
    };
    for (const char* editor : kEditors) {
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(editor));
        if (!found.isEmpty()) return found;
    }
    return QString();
}

int OpenWithDefaultApplication(const QString& path, const ProgramStarter& start) {
    const QString document = QFileInfo(path).absoluteFilePath();
    QString program;
    if (QFileInfo::exists(document))
        program = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (program.isEmpty()) program = FindTextEditor();
    if (program.isEmpty()) return 0;
    return start(program, {document}) ? 1 : 0;
}

}  // namespace platform
