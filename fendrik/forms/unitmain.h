// The search window (module Unitmain): a menu bar and the web-browser control that
// shows the program's pages (the frameset page/index.html with page/search.html above
// page/main.html). Every navigation of the view passes CppWebBrowser1BeforeNavigate2,
// which carries out the URL commands (search, sort, page, open, save) before the pages
// reload. The window owns the search state: it is a SearchState, so the other forms
// reach FormMain->KeywordText, FormMain->ResultList and so on directly.
//
// The browser view is created at the first FormShow, not with the window, from a
// library loaded then (browser_loader.h): a program that only sits in the tray loads
// no browser engine and runs no browser process.
#pragma once

#include <QMainWindow>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "fendrik/core/search_state.h"
#include "platform/desktop_open.h"

class QAction;
class QKeyEvent;
class QMenu;
class QMenuBar;

class TFormMain : public QMainWindow, public SearchState {
    Q_OBJECT

public:
    explicit TFormMain(QWidget* parent = nullptr);
    ~TFormMain() override;

    QMenuBar* MainMenu1 = nullptr;
    // The browser view (a QWebEngineView, see fendrik/browser/); null until the first
    // FormShow.
    QWidget* CppWebBrowser1 = nullptr;
    // The browser's first-show flag: 0 until FormShow has written the pages and
    // started the first navigation, then 1. Set it to 0 and call FormShow to have the
    // pages written and loaded again.
    int CppWebBrowser1Tag = 0;
    QMenu* EndE1 = nullptr;
    QAction* CloseC1 = nullptr;
    QAction* EndD1 = nullptr;
    QAction* SettingS1 = nullptr;
    QAction* HomeH1 = nullptr;

    // Seams for the platform, replaced by tests. SaveDialog1 asks for the target of a
    // save, opening on the document's path; nothing means cancelled. It never asks
    // before an existing file is replaced. StartProgram starts the document's opener.
    std::function<std::optional<QString>(QWidget* owner, const QString& path)> SaveDialog1;
    platform::ProgramStarter StartProgram = platform::StartDetached;

    void FormCreate();
    void FormShow();
    void FormClose();
    void CloseC1Click();
    void EndD1Click();
    void SettingS1Click();
    void HomeH1Click();
    // The application-wide key hook: Enter aimed at a widget inside the browser view
    // becomes one character event; Handled then keeps the key press from going on.
    void AppMessage(QObject* target, QKeyEvent* key, bool& Handled);
    // The URL command protocol; Cancel stops the navigation.
    void CppWebBrowser1BeforeNavigate2(const QString& URL, bool& Cancel);
    // Opens path with the desktop's default application; 1 when a program started.
    int OpenDocument(const QString& path);
    // Copies path to a file the user chooses, replacing it without a question, and
    // never leaving a half-copied file; always 1.
    int SaveDocumentAs(const QString& path);
    // The way back from minimising, which minimises the whole application: every
    // minimised window of the application comes back, and this window is raised and made
    // active, or a modal dialog above it, which blocks it. A window that is not minimised
    // is raised and made active all the same.
    void BringToFront();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void CreateBrowser();

    // The view's profile, deleted after the view.
    std::unique_ptr<QObject> browserProfile_;
};
