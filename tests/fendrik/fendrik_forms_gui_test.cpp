// The search program's start-up and the search window's menus, on the real widgets.
#include <gtest/gtest.h>

#include <QDir>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QUrl>
#include <memory>

#include "fendrik/core/search_state.h"
#include "platform/autostart.h"
#include "tests/fendrik/fendrik_forms_fixture.h"

namespace {

using testing_support::FendrikForms;
using testing_support::TempProgramFolder;
using testing_support::WaitFor;

// The exact bytes start-up writes to page/index.html over whatever was there: a two-row frameset
// with search.html in a 100-pixel top frame and main.html below it, each line ending in CRLF.
const QByteArray kFramesetPage =
    "\xEF\xBB\xBF"
    "<HTML>\r\n"
    "<HEAD>\r\n"
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">\r\n"
    "<TITLE>Fendrik</TITLE>\r\n"
    "</HEAD>\r\n"
    "<FRAMESET ROWS=\"100,*\" BORDER=\"1\">\r\n"
    "<FRAME SRC=\"search.html\" NAME=\"FrTop\" SCROLLING=\"no\" NORESIZE>\r\n"
    "<FRAME SRC=\"main.html\" NAME=\"FrBody\">\r\n"
    "</FRAMESET>\r\n"
    "</HTML>\r\n";

// With no argument the window shows, and the tray icon shows only for TSTAY=1. With any argument
// the window stays hidden and the icon shows whatever TSTAY says.
TEST(FendrikStartUp, CommandLineDecidesWindowAndTrayIcon) {
    const struct {
        int argumentCount;
        const char* ini;  // nullptr: no fendrik.ini
        bool windowShown;
        bool trayIcon;
    } cases[] = {
        {1, nullptr, true, false},
        {1, "[COMMON]\r\nTSTAY=0\r\n", true, false},
        {1, "[COMMON]\r\nTSTAY=1\r\n", true, true},
        {1, "[COMMON]\r\nTSTAY=2\r\n", true, false},  // keeps the program, shows no icon
        {2, nullptr, false, true},                    // "-st", whatever TSTAY says
        {3, "[COMMON]\r\nTSTAY=0\r\n", false, true},
    };
    // Each case gets a fresh folder and fresh forms, so no state carries over between cases.
    for (const auto& c : cases) {
        TempProgramFolder folder;
        if (c.ini) folder.write("fendrik.ini", c.ini);
        // Stale content proves the frameset is written anew on every start.
        folder.write("page/index.html", "old content");
        FendrikForms forms(folder, c.argumentCount);
        const std::string label = std::to_string(c.argumentCount) + " " + (c.ini ? c.ini : "-");
        EXPECT_EQ(FormMain->isVisible(), c.windowShown) << label;
        EXPECT_EQ(FormHide->TrayIcon1->isVisible(), c.trayIcon) << label;
        EXPECT_EQ(FormHide->TrayIcon1->toolTip(), "Fendrik");
        EXPECT_EQ(folder.read("page/index.html"), kFramesetPage) << label;
        EXPECT_EQ(FormHide->ProgramFolder, folder.path());
        EXPECT_EQ(FormHide->PageTitle, "Fendrik");
        EXPECT_TRUE(FormHide->Timer1->isActive());
        // The timer runs from start-up with an interval of 10000 ms.
        EXPECT_EQ(FormHide->Timer1->interval(), 10000);
        // The browser exists only once the window has been shown.
        EXPECT_EQ(FormMain->CppWebBrowser1 != nullptr, c.windowShown) << label;
        // The tag is 1 only once the pages have been written and the browser made.
        EXPECT_EQ(FormMain->CppWebBrowser1Tag, c.windowShown ? 1 : 0) << label;
        // Any error is joined with "|", so the failure message shows them all.
        EXPECT_TRUE(forms.errors.isEmpty()) << forms.errors.join("|").toStdString();
    }
}

TEST(FendrikStartUp, SettingsAndAutostartEntryFollowFendrikIni) {
    TempProgramFolder folder;
    folder.write("fendrik.ini",
                 "[COMMON]\r\nSCTYP=2\r\nTIME1=5\r\nTIME2=7\r\nTIME3=30\r\nSTART=1\r\nTSTAY=x\r\n");
    FendrikForms forms(folder, 2);
    EXPECT_EQ(FormHide->ScheduleType, 2);
    EXPECT_EQ(FormHide->StartDelayMinutes, 5);
    EXPECT_EQ(FormHide->DailyHour, 7);
    EXPECT_EQ(FormHide->DailyMinute, 30);
    EXPECT_EQ(FormHide->StayInTray, 1);
    EXPECT_EQ(FormHide->MinuteCounter, 0);
    // START=1 writes the autostart entry under the XDG_CONFIG_HOME the fixture points at its own
    // temporary folder.
    EXPECT_EQ(forms.config().read("autostart/fendrik.desktop"),
              platform::AutostartEntryText(folder.file("fendrik")));

    // The settings dialog's OK reloads: START=2 deletes the entry.
    folder.write("fendrik.ini", "[COMMON]\r\nSTART=2\r\n");
    // After the reload the keys that are now missing take the loader's defaults: ScheduleType 3
    // and StayInTray 0. The dialog's default for stay-in-tray is on.
    EXPECT_EQ(FormHide->LoadSettings(), 1);
    EXPECT_FALSE(forms.config().exists("autostart/fendrik.desktop"));
    EXPECT_EQ(FormHide->ScheduleType, 3);
    EXPECT_EQ(FormHide->StayInTray, 0);
}

TEST(FendrikStartUp, FailingStepIsReportedAndEndsFormCreateThere) {
    TempProgramFolder folder;
    folder.write("fendrik.ini", "[COMMON]\r\nSTART=1\r\n");
    {
        // The autostart folder cannot be made: a file stands in its place.
        testing_support::TempFolder config;
        // A file named autostart stands where the folder must be made, so the autostart step
        // fails.
        config.write("autostart", "not a folder");
        testing_support::ScopedEnv xdg("XDG_CONFIG_HOME", config.path().toUtf8());
        QStringList errors;
        // The forms are built by hand here, without FendrikForms, so the seam must be set and
        // cleared by the test itself.
        ErrorBoxSeam() = [&errors](const QString& message) { errors.append(message); };
        FormHide = new TFormHide(folder.file("fendrik"), 2);
        EXPECT_EQ(errors.size(), 1);
        EXPECT_TRUE(errors.value(0).contains("autostart")) << errors.value(0).toStdString();
        EXPECT_FALSE(folder.exists("page/index.html"));  // the steps after it did not run
        // The icon stays hidden because the failed autostart step ended the constructor before the
        // icon was shown.
        EXPECT_FALSE(FormHide->TrayIcon1->isVisible());
        delete FormHide;
        // FormHide is a global, so it is reset once deleted.
        FormHide = nullptr;
        ErrorBoxSeam() = nullptr;
    }

    // A missing page folder: the frameset page cannot be written, which is reported.
    testing_support::TempFolder bare;
    QStringList errors;
    ErrorBoxSeam() = [&errors](const QString& message) { errors.append(message); };
    FormHide = new TFormHide(bare.file("fendrik"), 2);
    EXPECT_EQ(errors, QStringList{"Cannot create file \"" + bare.file("page/index.html") + "\"."});
    // The icon shows here although the frameset failed, while the autostart failure above kept it
    // hidden. Showing the icon therefore lies between those two steps.
    EXPECT_TRUE(FormHide->TrayIcon1->isVisible());
    delete FormHide;
    FormHide = nullptr;
    ErrorBoxSeam() = nullptr;
}

TEST(FendrikErrorBox, CaptionIsTheApplicationTitleWithAnErrorIcon) {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // A zero-delay timer runs once the message box's own event loop is going. It reads the box and
    // accepts it, so ShowErrorBox returns.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        box->accept();
    });
    ShowErrorBox("Something failed.");
    EXPECT_EQ(title, "Fendrik");
    EXPECT_EQ(text, "Something failed.");
    EXPECT_EQ(icon, QMessageBox::Critical);
}

// The settings dialog belongs to the search window, yet shows in the centre of the
// screen wherever the window was moved.
TEST(FendrikMenus, TheSettingsDialogShowsInTheCentreOfTheScreen) {
    TempProgramFolder folder;
    FendrikForms forms(folder, 1);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The window goes to the screen's top-left, so a dialog centred on its parent would land far
    // from the screen's centre.
    FormMain->move(screen.topLeft());
    QPoint centre;
    // The function reschedules itself until FormSet is the active modal widget, then reads its
    // centre and rejects it so that trigger() returns.
    std::function<void()> whenShown = [&] {
        if (QApplication::activeModalWidget() != FormSet) return QTimer::singleShot(0, whenShown);
        centre = FormSet->frameGeometry().center();
        FormSet->reject();
    };
    QTimer::singleShot(0, whenShown);
    FormMain->SettingS1->trigger();
    // A 100-pixel Manhattan tolerance leaves room for window frames and placement.
    EXPECT_LE((centre - screen.center()).manhattanLength(), 100)
        << centre.x() << "," << centre.y() << " on a screen centred at " << screen.center().x()
        << "," << screen.center().y();
}

TEST(FendrikTray, ClickShowsTheHiddenWindow) {
    TempProgramFolder folder;
    // With one argument the window starts hidden, and the browser does not exist yet.
    FendrikForms forms(folder, 2);
    ASSERT_FALSE(FormMain->isVisible());
    // A double-click on the icon shows the window. Its first show writes main.html and search.html
    // and sets the tag to 1.
    emit FormHide->TrayIcon1->activated(QSystemTrayIcon::DoubleClick);
    EXPECT_TRUE(FormMain->isVisible());
    EXPECT_EQ(FormMain->CppWebBrowser1Tag, 1);
    EXPECT_TRUE(folder.exists("page/main.html"));
    EXPECT_TRUE(folder.exists("page/search.html"));
    // The window is already visible and not minimised, so a click leaves it as it is.
    emit FormHide->TrayIcon1->activated(QSystemTrayIcon::Trigger);  // visible: nothing
    EXPECT_TRUE(FormMain->isVisible());
}

// Minimising the search window minimises the dialog with it; a click on the icon brings
// both back, the search window raised and active, or the dialog when it is modal and so
// blocks the search window.
TEST(FendrikTray, ClickBringsBackTheMinimisedWindow) {
    struct Case {
        QSystemTrayIcon::ActivationReason reason;
        bool modalDialog;
    };
    for (const Case& c :
         {Case{QSystemTrayIcon::Trigger, false}, Case{QSystemTrayIcon::DoubleClick, false},
          Case{QSystemTrayIcon::Trigger, true}}) {
        const std::string label =
            "reason " + std::to_string(c.reason) + (c.modalDialog ? ", modal dialog" : ", dialog");
        TempProgramFolder folder;
        FendrikForms forms(folder, 1);
        // The modality is set before show(), so the modal case really blocks the search window.
        FormSet->setWindowModality(c.modalDialog ? Qt::ApplicationModal : Qt::NonModal);
        FormSet->show();
        // Minimising the search window takes the dialog along.
        FormMain->showMinimized();
        ASSERT_TRUE(FormSet->isMinimized()) << label;

        emit FormHide->TrayIcon1->activated(c.reason);
        EXPECT_TRUE(FormMain->isVisible()) << label;
        EXPECT_EQ(FormMain->windowState(), Qt::WindowNoState) << label;
        EXPECT_EQ(FormSet->windowState(), Qt::WindowNoState) << label;
        // A modal dialog blocks the search window, so the dialog must end up active instead of the
        // search window.
        QWidget* const active = c.modalDialog ? static_cast<QWidget*>(FormSet) : FormMain;
        // Activation goes through the window system and can come later, so the test waits for it.
        EXPECT_TRUE(WaitFor([&] { return QApplication::activeWindow() == active; }))
            << label << ": active " << (QApplication::activeWindow() ? "another" : "none");

        // Shown and not minimised: a click changes nothing.
        emit FormHide->TrayIcon1->activated(c.reason);
        EXPECT_TRUE(FormMain->isVisible()) << label;
        EXPECT_EQ(FormMain->windowState(), Qt::WindowNoState) << label;
        // The dialog is hidden before the forms of this case are deleted.
        FormSet->hide();
    }
}

TEST(FendrikTray, ShowingTheWindowAgainLeavesThePagesAsTheyAre) {
    TempProgramFolder folder;
    // TSTAY=1, so Close hides the window instead of ending the program.
    folder.write("fendrik.ini", "[COMMON]\r\nTSTAY=1\r\n");
    FendrikForms forms(folder, 1);
    ASSERT_EQ(FormMain->CppWebBrowser1Tag, 1);
    FormMain->KeywordText = "word";
    // Marker contents that a rewrite of either page would replace.
    folder.write("page/main.html", "results");
    folder.write("page/search.html", "form");
    FormMain->CloseC1->trigger();
    ASSERT_FALSE(FormMain->isVisible());
    emit FormHide->TrayIcon1->activated(QSystemTrayIcon::Trigger);
    EXPECT_TRUE(FormMain->isVisible());
    EXPECT_EQ(folder.read("page/main.html"), "results");
    EXPECT_EQ(folder.read("page/search.html"), "form");
    EXPECT_EQ(FormMain->KeywordText, "word");
    // Close with TSTAY=1 must not have ended the program.
    EXPECT_EQ(forms.endings, 0);
}

TEST(FendrikTray, FirstShowStopsAtAPageThatCannotBeWritten) {
    TempProgramFolder folder;
    // A folder where main.html should be written makes that write fail.
    folder.makeFolder("page/main.html");  // a folder where the page should go
    FendrikForms forms(folder, 2);
    emit FormHide->TrayIcon1->activated(QSystemTrayIcon::DoubleClick);
    EXPECT_EQ(forms.errors,
              QStringList{"Cannot create file \"" + folder.file("page/main.html") + "\"."});
    // main.html is written before search.html, and the failure stops the first show before the
    // browser is made.
    EXPECT_FALSE(folder.exists("page/search.html"));  // the steps after it did not run
    EXPECT_EQ(FormMain->CppWebBrowser1, nullptr);
    EXPECT_EQ(FormMain->CppWebBrowser1Tag, 0);

    // Once the page can be written, Home shows the pages.
    QDir(folder.file("page/main.html")).removeRecursively();
    // Home retries the writes: there is no new error, both pages appear, and the tag becomes 1.
    FormMain->HomeH1->trigger();
    EXPECT_EQ(forms.errors.size(), 1);
    EXPECT_TRUE(folder.exists("page/main.html"));
    EXPECT_TRUE(folder.exists("page/search.html"));
    EXPECT_EQ(FormMain->CppWebBrowser1Tag, 1);
}

TEST(FendrikMenus, ACommandWhosePageCannotBeWrittenIsReportedAndItsNavigationGoesOn) {
    TempProgramFolder folder;
    FendrikForms forms(folder, 1);
    // search.html is replaced by a folder of that name, so rewriting it fails.
    QFile::remove(folder.file("page/search.html"));
    folder.makeFolder("page/search.html");
    bool cancel = false;
    FormMain->CppWebBrowser1BeforeNavigate2(
        QUrl::fromLocalFile(folder.file("page/index.html")).toString() + "?sort=1", cancel);
    // The sort command lets the navigation go on and sets SortKey at once.
    EXPECT_FALSE(cancel);
    EXPECT_EQ(FormMain->SortKey, 1);
    // The page write is posted to run after the callback, so its error appears only once the event
    // loop runs.
    EXPECT_TRUE(forms.errors.isEmpty());  // not inside the browser's callback
    QApplication::processEvents();
    EXPECT_EQ(forms.errors,
              QStringList{"Cannot create file \"" + folder.file("page/search.html") + "\"."});
}

TEST(FendrikMenus, CloseAndEndDecideTheProgramsLife) {
    const struct {
        const char* name;
        int stayInTray;
        std::function<void()> act;
        bool ends;
        bool windowVisible;
    } cases[] = {
        {"Close, TSTAY 0", 0, [] { FormMain->CloseC1->trigger(); }, true, true},
        {"Close, TSTAY 1", 1, [] { FormMain->CloseC1->trigger(); }, false, false},
        {"Close, TSTAY 2", 2, [] { FormMain->CloseC1->trigger(); }, false, false},
        {"close box, TSTAY 0", 0, [] { FormMain->close(); }, true, false},
        {"close box, TSTAY 1", 1, [] { FormMain->close(); }, false, false},
        {"End, TSTAY 1", 1, [] { FormMain->EndD1->trigger(); }, true, true},
    };
    for (const auto& c : cases) {
        TempProgramFolder folder;
        // Each case writes only TSTAY; the other keys are left to their defaults.
        folder.write("fendrik.ini",
                     "[COMMON]\r\nTSTAY=" + QByteArray::number(c.stayInTray) + "\r\n");
        FendrikForms forms(folder, 1);
        c.act();
        EXPECT_EQ(forms.endings, c.ends ? 1 : 0) << c.name;
        EXPECT_EQ(FormMain->isVisible(), c.windowVisible) << c.name;
    }
}

TEST(FendrikMenus, WindowAndMenuBar) {
    TempProgramFolder folder;
    FendrikForms forms(folder, 1);
    // Lets pending layout run before titles and sizes are read.
    QApplication::processEvents();
    EXPECT_EQ(FormMain->windowTitle(), "Fendrik");
    EXPECT_EQ(FormMain->EndE1->title(), "End(&E)");
    EXPECT_EQ(FormMain->CloseC1->text(), "Close(&C)");
    EXPECT_EQ(FormMain->EndD1->text(), "End(&D)");
    EXPECT_EQ(FormMain->SettingS1->text(), "Setting(&S)");
    EXPECT_EQ(FormMain->HomeH1->text(), "Home(&H)");
    // End opens a submenu with Close and End; Setting and Home act from the bar.
    EXPECT_EQ(
        FormMain->MainMenu1->actions(),
        (QList<QAction*>{FormMain->EndE1->menuAction(), FormMain->SettingS1, FormMain->HomeH1}));
    EXPECT_EQ(FormMain->EndE1->actions(), (QList<QAction*>{FormMain->CloseC1, FormMain->EndD1}));
    EXPECT_EQ(FormMain->SettingS1->menu(), nullptr);
    EXPECT_EQ(FormMain->HomeH1->menu(), nullptr);
    // Expected size of the window's central widget.
    EXPECT_EQ(FormMain->centralWidget()->size(), QSize(684, 721));
    EXPECT_EQ(FormMain->PageSize, 100);
}

TEST(FendrikMenus, HomeClearsTheSearchAndWritesTheHomePage) {
    TempProgramFolder folder;
    FendrikForms forms(folder, 1);
    FormMain->KeywordText = "word";
    FormMain->ResultList = QStringList{"1;;/a.txt;;20240101;;101010;;3;;1;;6;;0;;0"};
    FormMain->SortKey = 2;
    FormMain->CurrentPage = 3;
    folder.write("page/main.html", "a result page");
    FormMain->HomeH1->trigger();
    // Home clears the keyword and the result list but keeps the sort key and the page number.
    EXPECT_TRUE(FormMain->KeywordText.isEmpty());
    EXPECT_TRUE(FormMain->ResultList.isEmpty());
    EXPECT_EQ(FormMain->SortKey, 2);
    EXPECT_EQ(FormMain->CurrentPage, 3);
    EXPECT_EQ(FormMain->CppWebBrowser1Tag, 1);
    // The result page is rewritten.
    EXPECT_NE(folder.read("page/main.html"), "a result page");
    // The search page is rewritten with an empty VALUE.
    EXPECT_TRUE(folder.read("page/search.html").contains("VALUE=\"\">"));
}

TEST(FendrikMenus, MinimisingTheWindowMinimisesTheApplication) {
    TempProgramFolder folder;
    FendrikForms forms(folder, 1);
    FormSet->show();
    FormMain->showMinimized();
    // Minimising the search window minimises the shown dialog too.
    EXPECT_TRUE(FormSet->isMinimized());
    FormSet->hide();
}

// Records the text of every key press its watched object receives.
class KeyRecorder : public QObject {
public:
    explicit KeyRecorder(QStringList& texts) : texts_(texts) {}
    // Returns false, so the filter only watches and every key press still reaches the widget.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress)
            texts_.append(static_cast<QKeyEvent*>(event)->text());
        return false;
    }

private:
    // A reference: the recorded list must outlive the recorder.
    QStringList& texts_;
};

// AppMessage takes an Enter only when it is aimed at the render widget inside the browser. An
// Enter aimed at the menu bar or at the view itself, or any other key, is left alone.
TEST(FendrikMenus, AppMessageTurnsEnterInsideTheBrowserIntoOneCharacterEvent) {
    TempProgramFolder folder;
    FendrikForms forms(folder, 1);
    ASSERT_NE(FormMain->CppWebBrowser1, nullptr);
    QWidget* inside = FormMain->CppWebBrowser1->focusProxy();  // the render widget
    ASSERT_NE(inside, nullptr);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    const struct {
        const char* name;
        QObject* target;
        QKeyEvent* key;
        bool handled;
    } cases[] = {
        {"Enter inside the browser", inside, &enter, true},
        {"Enter outside the browser", FormMain->menuBar(), &enter, false},
        {"Enter on the browser view itself", FormMain->CppWebBrowser1, &enter, false},
        {"another key inside", inside, &letter, false},
    };
    // What reaches the render widget once the application's key hook has let it pass.
    QStringList arrived;
    // The recorder sees only what the event loop delivers; the AppMessage calls below never
    // deliver their key themselves.
    KeyRecorder recorder(arrived);
    inside->installEventFilter(&recorder);
    for (const auto& c : cases) {
        bool handled = false;
        FormMain->AppMessage(c.target, c.key, handled);
        EXPECT_EQ(handled, c.handled) << c.name;
    }
    // Delivers the character event the first case posted.
    QApplication::processEvents();
    // The one Enter taken inside the browser comes back as a single character event,
    // which the hook lets through rather than taking it again.
    EXPECT_EQ(arrived, QStringList{"\r"});
    // The filter is removed before the recorder, which lives on the stack, goes out of scope.
    inside->removeEventFilter(&recorder);
}

// The posted character event is told by a mark of its own, not by its address: one
// dropped before it arrived frees its memory for a later event, which must not pass.
TEST(FendrikMenus, AnEnterPostedButNeverDeliveredLetsNoLaterEnterPass) {
    TempProgramFolder folder;
    FendrikForms forms(folder, 1);
    ASSERT_NE(FormMain->CppWebBrowser1, nullptr);
    QWidget* inside = FormMain->CppWebBrowser1->focusProxy();
    ASSERT_NE(inside, nullptr);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    bool handled = false;
    FormMain->AppMessage(inside, &enter, handled);
    ASSERT_TRUE(handled);
    // The posted event is dropped undelivered, which frees its memory.
    QCoreApplication::removePostedEvents(inside, QEvent::KeyPress);  // never delivered

    // Allocated as the posted one was, so it may well take its place in memory.
    auto later = std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier,
                                             QStringLiteral("\r"));
    handled = false;
    FormMain->AppMessage(inside, later.get(), handled);
    // The later Enter must be taken as new, not mistaken for the dropped one and let through.
    EXPECT_TRUE(handled);
    // Drops the event this later Enter posted, so it does not reach a later test.
    QCoreApplication::removePostedEvents(inside, QEvent::KeyPress);
}

}  // namespace
