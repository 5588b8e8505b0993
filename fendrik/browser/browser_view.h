// The search window's web-browser control: a QWebEngineView whose page reports every
// navigation of the window and of its frames before it happens, and lets it go on only
// when the handler does not cancel it. It shows the program's own pages and nothing
// else: JavaScript is off (no page needs it; a GET form still submits), every request
// for anything outside the page folder is refused, and the profile is off the record
// with no HTTP cache, so a rewritten page always loads afresh and nothing is stored.
// The pages are the program's state, not a history: going back or forward is refused,
// and the view's menu offers copying the selected text alone.
//
// This is a shared library of its own (libfendrik_browser.so beside the program) that
// the search window loads at its first show: the browser engine, and the OpenGL stack
// it sets up as soon as it is loaded, stay out of a program that only sits in the tray.
#pragma once

#include <QString>
#include <QWebEnginePage>

#include "fendrik/browser/browser_entry.h"

class QWebEngineProfile;
class QWidget;

// True when url names a file in pageFolder (a local folder with a trailing "/") or
// below it, after "." and ".." are resolved.
bool IsInPageFolder(const QUrl& url, const QString& pageFolder);

class BrowserPage : public QWebEnginePage {
    Q_OBJECT

public:
    BrowserPage(QWebEngineProfile* profile, QString pageFolder, NavigationHandler handler,
                QObject* parent);

signals:
    // Every navigation the page was asked for, whatever became of it.
    void NavigationRequested(const QUrl& url);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;

private:
    QString pageFolder_;
    NavigationHandler handler_;
};
