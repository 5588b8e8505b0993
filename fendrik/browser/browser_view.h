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
#include <functional>

class QWebEngineProfile;
class QWidget;

// Called before every navigation with the URL percent-encoded as UTF-8 (the form's
// blanks as "+"); returns Cancel: true stops the navigation. It must not throw.
using NavigationHandler = std::function<bool(const QString& url)>;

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

// The library's entry, looked up by name when it is loaded. Builds the view (a
// QWebEngineView whose "url" property loads a page) on a BrowserPage for pageFolder
// and returns it; *profile receives the view's profile, which the caller deletes after
// the view. Creating the first view starts the browser engine's processes.
extern "C" Q_DECL_EXPORT QWidget* FendrikCreateBrowserView(QWidget* parent,
                                                           const QString& pageFolder,
                                                           const NavigationHandler& handler,
                                                           QObject** profile);
