// How the search program runs its dialogs modally: modal to the window they belong to,
// not to the whole application. A dialog modal to the application blocks every window
// of the program, and on a tray of the XEmbed kind the tray icon is such a window: a
// click on it would not get through, and on a desktop without a task bar the minimised
// windows could not be brought back while the dialog is open.
#pragma once

class QDialog;

// Runs dialog modally over its parent window (the window it was opened from) and
// returns its result, as QDialog::exec does. A dialog without a parent blocks the whole
// application, as exec would have it.
int ExecModalToParent(QDialog& dialog);
