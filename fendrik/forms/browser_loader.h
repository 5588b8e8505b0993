// Loading the browser view's library (libfendrik_browser.so) when the search window is
// first shown, so that a program sitting in the tray never loads the browser engine.
#pragma once

#include <QObject>
#include <QString>
#include <QWidget>
#include <functional>

// The folder the library is loaded from: the executable's folder unless set (tests
// set the build's program folder).
void SetBrowserModuleFolder(const QString& folder);

struct LoadedBrowser {
    QWidget* View = nullptr;     // the QWebEngineView, a child of the given parent
    QObject* Profile = nullptr;  // its profile: delete it after the view
};

// Loads the library (once) and builds the view; handler returns Cancel for each
// navigation and must not throw. Throws std::runtime_error when the library cannot be
// loaded.
LoadedBrowser CreateBrowserView(QWidget* parent, const QString& pageFolder,
                                const std::function<bool(const QString& url)>& handler);
