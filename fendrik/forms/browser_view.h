// The search window's web-browser control: a QWebEngineView whose page reports every
// navigation of the window and of its frames before it happens, and lets it go on only
// when the handler does not cancel it. It shows the program's own pages and nothing
// else: JavaScript is off (no page needs it; a GET form still submits), every request
// for anything outside the page folder is refused, and the profile is off the record
// with no HTTP cache, so a rewritten page always loads afresh and nothing is stored.
#pragma once

#include <QString>
#include <QWebEnginePage>
#include <functional>
#include <memory>

class QWebEngineProfile;
class QWebEngineView;
class QWidget;

// True when url names a file in pageFolder (a local folder with a trailing "/") or
// below it, after "." and ".." are resolved.
bool IsInPageFolder(const QUrl& url, const QString& pageFolder);

class BrowserPage : public QWebEnginePage {
    Q_OBJECT

public:
    // Called before every navigation with the URL percent-encoded as UTF-8 (the form's
    // blanks as "+"); returns Cancel: true stops the navigation.
    using NavigationHandler = std::function<bool(const QString& url)>;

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

// The profile of the program's pages: off the record, no HTTP cache, every request
// outside pageFolder refused. Every view using it must be deleted before it.
std::unique_ptr<QWebEngineProfile> CreatePageProfile(const QString& pageFolder);

// Builds the view on profile with a BrowserPage owned by the view. Creating the first
// view starts the browser engine's processes.
QWebEngineView* CreateBrowserView(QWidget* parent, QWebEngineProfile* profile,
                                  const QString& pageFolder,
                                  BrowserPage::NavigationHandler handler);
