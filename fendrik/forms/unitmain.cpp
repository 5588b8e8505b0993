#include "fendrik/forms/unitmain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QUrl>

#include "fendrik/core/home_page.h"
#include "fendrik/core/page_file.h"
#include "fendrik/core/search_page.h"
#include "fendrik/core/url_dispatch.h"
#include "fendrik/forms/app_icon.h"
#include "fendrik/forms/browser_loader.h"
#include "fendrik/forms/fendrik_application.h"
#include "fendrik/forms/modal_dialog.h"
#include "fendrik/forms/screen_centre.h"
#include "fendrik/forms/unithide.h"
#include "fendrik/forms/unitset.h"
#include "platform/atomic_file.h"

namespace {

// The real save dialog: every option at its default except the question before an
// existing file is replaced, which the program never asks.
std::optional<QString> RunSaveDialog(QWidget* owner, const QString& path) {
    QFileDialog dialog(owner);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.selectFile(path);
    if (ExecModalToParent(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first();
}

// Runs step once the browser has finished with the navigation in progress: a dialog
// or a message box must not run its own event loop inside the browser's callback.
void AfterNavigation(QObject* context, std::function<void()> step) {
    QTimer::singleShot(0, context, [step = std::move(step)] { RunGuarded(step); });
}

void ShowErrorBoxAfterNavigation(QObject* context, const QString& message) {
    AfterNavigation(context, [message] { ShowErrorBox(message); });
}

// The character event that AppMessage posts for Enter: its own type marks it when it
// comes back through the hook. Its address would not do: an event dropped before it
// arrived leaves its memory to a later one.
class PostedEnterKey final : public QKeyEvent {
public:
    using QKeyEvent::QKeyEvent;
};

// True when target names the document itself (also through a link or "..").
bool IsTheDocumentItself(const QString& document, const QString& target) {
    const QString canonical = QFileInfo(target).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(document).canonicalFilePath();
}

}  // namespace

TFormMain::TFormMain(QWidget* parent) : QMainWindow(parent), SaveDialog1(RunSaveDialog) {
    setWindowTitle(QStringLiteral("Fendrik"));
    setWindowIcon(FendrikIcon());

    MainMenu1 = menuBar();
    EndE1 = MainMenu1->addMenu(QStringLiteral("End(&E)"));
    CloseC1 = EndE1->addAction(QStringLiteral("Close(&C)"));
    EndD1 = EndE1->addAction(QStringLiteral("End(&D)"));
    SettingS1 = MainMenu1->addAction(QStringLiteral("Setting(&S)"));
    HomeH1 = MainMenu1->addAction(QStringLiteral("Home(&H)"));
    connect(CloseC1, &QAction::triggered, this, [this] { RunGuarded([this] { CloseC1Click(); }); });
    connect(EndD1, &QAction::triggered, this, [this] { RunGuarded([this] { EndD1Click(); }); });
    connect(SettingS1, &QAction::triggered, this,
            [this] { RunGuarded([this] { SettingS1Click(); }); });
    connect(HomeH1, &QAction::triggered, this, [this] { RunGuarded([this] { HomeH1Click(); }); });

    // The browser comes at the first show; until then the client area is empty.
    setCentralWidget(new QWidget(this));
    // A client area of 684 x 721 below the menu bar, in the centre of the screen.
    resize(684, 721 + MainMenu1->sizeHint().height());
    MoveToCentreOfScreen(*this);

    RunGuarded([this] { FormCreate(); });
}

TFormMain::~TFormMain() {
    // The view, going, hands its keyboard focus on with a key event to its parts that
    // are going too: the key hook must not look at them.
    qApp->removeEventFilter(this);
    // The view and its page go before the profile they use.
    delete CppWebBrowser1;
    CppWebBrowser1 = nullptr;
}

void TFormMain::FormCreate() {
    ResultList.clear();
    qApp->installEventFilter(this);
    SortKey = 0;
    CurrentPage = 0;
    PageSize = 100;
    KeywordList.clear();
}

void TFormMain::CreateBrowser() {
    const LoadedBrowser browser =
        CreateBrowserView(this, FormHide->Pages().PagePath(QString()), [this](const QString& url) {
            bool cancel = false;
            try {
                CppWebBrowser1BeforeNavigate2(url, cancel);
            } catch (...) {
                // The command failed part way: the view keeps what it shows rather than
                // loading half-new pages.
                ShowErrorBoxAfterNavigation(this, CurrentExceptionMessage());
                cancel = true;
            }
            return cancel;
        });
    browserProfile_.reset(browser.Profile);
    CppWebBrowser1 = browser.View;
    setCentralWidget(CppWebBrowser1);
}

void TFormMain::FormShow() {
    if (CppWebBrowser1Tag == 1) return;
    const PageSettings pages = FormHide->Pages();
    // A page that cannot be written ends the showing there, as an error would: the user
    // is told, nothing is loaded, and the flag stays 0, so Home tries again.
    if (WriteHomePage(pages) == kPageWriteFailed)
        return ShowErrorBox(CannotCreateFileMessage(pages.PagePath(QStringLiteral("main.html"))));
    if (WriteSearchPage(*this, pages) == kPageWriteFailed)
        return ShowErrorBox(CannotCreateFileMessage(pages.PagePath(QStringLiteral("search.html"))));
    // A window never shown yet (the program sits in the tray) gets its browser and the
    // navigation at its first showing, so no browser process runs for a tray icon.
    if (!CppWebBrowser1 && !isVisible()) return;
    if (!CppWebBrowser1) CreateBrowser();
    const QUrl url = QUrl::fromLocalFile(pages.PagePath(QStringLiteral("index.html")));
    CppWebBrowser1->setProperty("url", url);  // the view's Navigate
    CppWebBrowser1Tag = 1;
}

void TFormMain::FormClose() {
    if (FormHide && FormHide->StayInTray == 0) FormHide->close();
}

void TFormMain::CloseC1Click() {
    if (FormHide && FormHide->StayInTray != 0)
        hide();
    else if (FormHide)
        FormHide->close();
}

void TFormMain::EndD1Click() {
    if (FormHide) FormHide->close();
}

void TFormMain::SettingS1Click() {
    if (!FormSet) return;
    // The dialog belongs to this window, yet shows in the centre of the screen.
    MoveToCentreOfScreen(*FormSet);
    ExecModalToParent(*FormSet);
}

void TFormMain::HomeH1Click() {
    KeywordText.clear();
    ResultList.clear();
    ShownList.clear();
    SearchedText.clear();
    CppWebBrowser1Tag = 0;
    FormShow();
}

void TFormMain::AppMessage(QObject* target, QKeyEvent* key, bool& Handled) {
    if (dynamic_cast<const PostedEnterKey*>(key)) return;  // coming back: let it through
    // Only widgets inside the view, not the view itself (isAncestorOf counts that too).
    auto* widget = qobject_cast<QWidget*>(target);
    if (!CppWebBrowser1 || !widget || widget == CppWebBrowser1 ||
        !CppWebBrowser1->isAncestorOf(widget))
        return;
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return;
    QCoreApplication::postEvent(
        widget,
        new PostedEnterKey(QEvent::KeyPress, key->key(), key->modifiers(), key->nativeScanCode(),
                           key->nativeVirtualKey(), key->nativeModifiers(), QStringLiteral("\r")));
    Handled = true;
}

void TFormMain::CppWebBrowser1BeforeNavigate2(const QString& URL, bool& Cancel) {
    const DocumentActions documents{[this](const QString& path) { return OpenDocument(path); },
                                    [this](const QString& path) {
                                        // The save dialog is modal: it runs after the
                                        // navigation has been cancelled.
                                        AfterNavigation(this,
                                                        [this, path] { SaveDocumentAs(path); });
                                        return 1;
                                    }};
    const DispatchResult result = DispatchNavigation(URL, *this, FormHide->Pages(), documents);
    Cancel = result.Cancel;
    if (!result.FailedPage.isEmpty())
        ShowErrorBoxAfterNavigation(this, CannotCreateFileMessage(result.FailedPage));
}

int TFormMain::OpenDocument(const QString& path) {
    return platform::OpenWithDefaultApplication(path, StartProgram);
}

int TFormMain::SaveDocumentAs(const QString& path) {
    const std::optional<QString> target = SaveDialog1(this, path);
    if (!target || target->isEmpty()) return 1;
    // The dialog proposes the document itself: accepting that copies nothing, as the
    // platform's copy refuses a file onto itself; a copy would rewrite the original
    // (a new file with a new date, its links and owner lost).
    if (IsTheDocumentItself(path, *target)) return 1;
    // The copy goes through a temporary file, so the target is never left half written;
    // a copy that failed (a full disk, a vanished document) is told to the user, who
    // would otherwise take the old or missing file for the saved one.
    if (!platform::CopyFileAtomically(path, *target))
        ShowErrorBoxAfterNavigation(this, CannotCreateFileMessage(*target));
    return 1;
}

bool TFormMain::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        bool handled = false;
        AppMessage(watched, static_cast<QKeyEvent*>(event), handled);
        if (handled) return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TFormMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Restoring from the taskbar is a spontaneous show, which is no new showing.
    if (!event->spontaneous()) RunGuarded([this] { FormShow(); });
}

void TFormMain::closeEvent(QCloseEvent* event) {
    event->accept();  // the window hides
    RunGuarded([this] { FormClose(); });
}

void TFormMain::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Minimising the search window minimises the whole application: its windows that
    // the window manager keeps, not a window it leaves alone such as the one that shows
    // the tray icon in a tray of the XEmbed kind.
    if (event->type() == QEvent::WindowStateChange && isMinimized()) {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window != this && window->isVisible() && !window->isMinimized() &&
                !window->windowFlags().testFlag(Qt::BypassWindowManagerHint))
                window->showMinimized();
    }
}

void TFormMain::BringToFront() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->isMinimized())
            window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    QWidget* front = QApplication::activeModalWidget();
    if (front == nullptr) front = this;
    raise();
    front->raise();
    front->activateWindow();
}
