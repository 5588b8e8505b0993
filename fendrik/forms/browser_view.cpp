#include "fendrik/forms/browser_view.h"

#include <QDir>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

#include "fendrik/forms/fendrik_application.h"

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

bool BrowserPage::acceptNavigationRequest(const QUrl& url, NavigationType, bool) {
    emit NavigationRequested(url);
    bool cancel = false;
    try {
        cancel = handler_ && handler_(url.toString(QUrl::FullyEncoded));
    } catch (...) {
        // The command failed part way (a page could not be written, say): the user is
        // told, and the view keeps what it shows rather than loading half-new pages.
        ShowCurrentException();
        cancel = true;
    }
    return !cancel && IsInPageFolder(url, pageFolder_);
}

std::unique_ptr<QWebEngineProfile> CreatePageProfile(const QString& pageFolder) {
    auto profile = std::make_unique<QWebEngineProfile>();  // no storage name: off the record
    profile->setHttpCacheType(QWebEngineProfile::NoCache);
    profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    profile->setUrlRequestInterceptor(new PageFolderOnly(pageFolder, profile.get()));
    return profile;
}

QWebEngineView* CreateBrowserView(QWidget* parent, QWebEngineProfile* profile,
                                  const QString& pageFolder,
                                  BrowserPage::NavigationHandler handler) {
    auto* view = new QWebEngineView(parent);
    auto* page = new BrowserPage(profile, pageFolder, std::move(handler), view);
    QWebEngineSettings* settings = page->settings();
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    view->setPage(page);
    return view;
}
