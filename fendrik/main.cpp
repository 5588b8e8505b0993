// The search program's entry: the application object with its title, the three forms
// created in the order FormHide, FormMain, FormSet, the search window shown only when
// the command line holds no argument (autostart passes "-st"), and the event loop until
// FormHide closes. Anything that escapes is shown in the error box; the exit code is 0.
// A start for a program folder that a running program holds hands over to it and ends.
// SIGTERM, SIGHUP and SIGINT end the program as "End" from its menu does; a second one
// while it ends ends it at once (platform/termination_signals.h).
#include <QApplication>
#include <QFileInfo>
#include <csignal>
#include <cstdio>

#include "fendrik/core/leftover_files.h"
#include "fendrik/forms/fendrik_application.h"
#include "fendrik/forms/single_instance.h"
#include "fendrik/forms/unithide.h"
#include "fendrik/forms/unitmain.h"
#include "platform/paths.h"
#include "platform/termination_signals.h"

namespace {

// What a click on the tray icon does, and a window that is there already comes to the
// front.
void BringUpSearchWindow() {
    RunGuarded([] {
        if (FormHide) FormHide->TrayIcon1Click();
        if (FormMain && FormMain->isVisible()) FormMain->BringToFront();
    });
}

}  // namespace

int main(int argc, char** argv) {
    // Counted before the application object takes out the options Qt knows ("-reverse",
    // "-session", ...): any argument at all starts the program in the tray.
    const int argumentCount = argc;
    // Qt::AA_ShareOpenGLContexts stays unset: it would set up OpenGL at start-up, which
    // only the browser view needs, and that is loaded at the first show (browser/).
    FendrikApplication application(argc, argv);
    // A file that reaches the process's size limit must fail like a full disk, which the
    // program reports, instead of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
    const QString programFolder = platform::WithTrailingDelim(
        QFileInfo(QCoreApplication::applicationFilePath()).absolutePath());
    SingleInstance instance(programFolder);
    if (!instance.IsFirst()) {
        if (argumentCount < 2 && !instance.AskToShowSearchWindow())
            std::fprintf(stderr, "fendrik: already running for %s, which could not be reached\n",
                         qUtf8Printable(programFolder));
        return 0;
    }
    // In the program that holds the folder, a signal that asks it to end closes FormHide
    // as "End" does, so that the event loop is left and the socket and the lock are let
    // go. While FormHide is still being made (its start may wait in an error box) every
    // event loop is left and the main one is not entered. A later start keeps the
    // default: it holds nothing to clean up.
    bool endAsked = false;
    platform::CallOnTerminationSignals(&application, [&endAsked] {
        endAsked = true;
        if (FormHide)
            FormHide->close();
        else
            QCoreApplication::exit(0);
    });
    instance.Listen(BringUpSearchWindow);
    if (instance.HoldsLock()) RemoveSearchProgramTemporaryFiles(programFolder);
    try {
        // The hidden main form never shows, and hiding the search window while the
        // program stays in the tray must not end it: only closing FormHide does.
        QApplication::setQuitOnLastWindowClosed(false);
        // The application title "Fendrik" captions the error box (ApplicationTitle). It is
        // not made Qt's display name, which X11 would append to every other window's
        // caption ("Setting — Fendrik").
        QApplication::setApplicationName(QStringLiteral("fendrik"));
        CreateForms(QCoreApplication::applicationFilePath(), argumentCount);
        if (!endAsked) QApplication::exec();
    } catch (...) {
        ShowCurrentException();
    }
    DeleteForms();
    return 0;
}
