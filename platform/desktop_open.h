// Opening a document with the desktop's default application, the counterpart of
// looking up a document's associated program and starting it: xdg-open is started
// on its own with the document's path as its one argument. A document that does not
// exist, or a desktop without xdg-open, falls back to a plain-text editor on PATH.
// Nothing goes through a shell, so no file name can run a command.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace platform {

// Starts program with arguments without waiting for it; true when it started.
using ProgramStarter = std::function<bool(const QString& program, const QStringList& arguments)>;

// The real starter: a BackgroundProcess (in a session of its own, reaped when it ends,
// so no zombie is left), no shell, stdin, stdout and stderr on /dev/null. Call it on the
// thread of the QCoreApplication.
bool StartDetached(const QString& program, const QStringList& arguments);

// The plain-text editor used when no default application can be asked; empty when
// none of the known editors is on PATH.
QString FindTextEditor();

// Opens path with the default application (or the text editor); returns 1 when a
// program was started, 0 when none was found or it could not be started. A relative
// path is made absolute first, so that a name beginning with "-" is never taken for an
// option.
int OpenWithDefaultApplication(const QString& path, const ProgramStarter& start = StartDetached);

}  // namespace platform
