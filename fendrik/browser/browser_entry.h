// The one entry of the browser view's library (libfendrik_browser.so), which the search
// window loads at its first show and looks the entry up by name. Both sides use this
// declaration, so the loader's function type is the library's own.
#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>

class QObject;
class QWidget;

// Called before every navigation with the URL percent-encoded as UTF-8 (the form's
// blanks as "+"); returns Cancel: true stops the navigation. It must not throw.
using NavigationHandler = std::function<bool(const QString& url)>;

// Builds the view (a QWebEngineView whose "url" property loads a page) for pageFolder,
// whose navigations go to handler, and returns it; *profile receives the view's profile,
// which the caller deletes after the view. Creating the first view starts the browser
// engine's processes.
extern "C" Q_DECL_EXPORT QWidget* FendrikCreateBrowserView(QWidget* parent,
                                                           const QString& pageFolder,
                                                           const NavigationHandler& handler,
                                                           QObject** profile);

// The entry's type and the name it is looked up by.
using CreateBrowserViewFunction = decltype(&FendrikCreateBrowserView);
inline constexpr char kCreateBrowserViewEntry[] = "FendrikCreateBrowserView";
