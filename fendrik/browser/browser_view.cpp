#include "fendrik/browser/browser_view.h"

#include <QtWebEngineQuick/qtwebenginequickglobal.h>
#include <unistd.h>

#include <QContextMenuEvent>
#include <QDir>
#include <QMenu>
#include <QWebEngineContextMenuRequest>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>
#include <cstdio>

namespace {

// Refuses every request (pages, frames, images, anything) outside the page folder, so
// that not even a link in a document's path can make the view fetch something else.
class PageFolderOnly : public QWebEngineUrlRequestInterceptor {
public:
    PageFolderOnly(QString pageFolder, QObject* parent)
        : QWebEngineUrlRequestInterceptor(parent), pageFolder_(std::move(pageFolder)) {}
    void interceptRequest(QWebEngineUrlRequestInfo& info) override {
        if (!IsInPageFolder(info.requestUrl(), pageFolder_)) info.block(true);
    }

private:
    const QString pageFolder_;
};

// The view with a menu that offers copying the selected text and nothing else: its
// standard menu would walk the history (Back re-runs an earlier command while the search
// box shows another text) and offers saving and viewing pages that are the program's.
class BrowserView : public QWebEngineView {
public:
    using QWebEngineView::QWebEngineView;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override {
        const QWebEngineContextMenuRequest* request = lastContextMenuRequest();
        if (!request || request->selectedText().isEmpty()) return;
        auto* menu = new QMenu(this);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->addAction(page()->action(QWebEnginePage::Copy));
        menu->popup(event->globalPos());
    }
};

// The browser engine will not start its sandbox for root and then ends the whole
// program without a word: as root the engine runs without it, and the user is told.
void LeaveOutTheSandboxForRoot() {
    if (geteuid() != 0) return;
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    std::fputs("fendrik: running as root, so the browser engine runs without its sandbox\n",
               stderr);
}

}  // namespace

bool IsInPageFolder(const QUrl& url, const QString& pageFolder) {
    if (!url.isLocalFile()) return false;
    const QString path = QDir::cleanPath(url.toLocalFile());
    return path.startsWith(pageFolder) && path.size() > pageFolder.size();
}

BrowserPage::BrowserPage(QWebEngineProfile* profile, QString pageFolder, NavigationHandler handler,
                         QObject* parent)
    : QWebEnginePage(profile, parent),
      pageFolder_(std::move(pageFolder)),
      handler_(std::move(handler)) {}

bool BrowserPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool) {
    emit NavigationRequested(url);
    // The pages are the program's state, not a history: going back or forward (the
    // mouse's buttons, Alt+Left and the like) would run an earlier command again.
    if (type == NavigationTypeBackForward) return false;
    const bool cancel = handler_ && handler_(url.toString(QUrl::FullyEncoded));
    return !cancel && IsInPageFolder(url, pageFolder_);
}

QWidget* FendrikCreateBrowserView(QWidget* parent, const QString& pageFolder,
                                  const NavigationHandler& handler, QObject** profile) {
    // Loaded after the application object exists, the engine has not yet set up the
    // OpenGL context it shares with the widgets: this does it, once (Qt notes on stderr
    // that it would rather be called before the application object; it works after).
    static const bool initialised = [] {
        LeaveOutTheSandboxForRoot();
        QtWebEngineQuick::initialize();
        return true;
    }();
    (void)initialised;
    auto* pageProfile = new QWebEngineProfile();  // no storage name: off the record
    pageProfile->setHttpCacheType(QWebEngineProfile::NoCache);
    pageProfile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    pageProfile->setUrlRequestInterceptor(new PageFolderOnly(pageFolder, pageProfile));
    auto* view = new BrowserView(parent);
    auto* page = new BrowserPage(pageProfile, pageFolder, handler, view);
    QWebEngineSettings* settings = page->settings();
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    view->setPage(page);
    *profile = pageProfile;
    return view;
}
