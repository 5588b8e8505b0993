// The tray icon as a window of the program's own: a tray of the XEmbed kind (what Qt
// falls back to when no StatusNotifier host runs) shows the icon in a small window of the
// program, and a click reaches the icon only as input to that window, through the same
// checks as any other input, among them the blocking by modal dialogs. On a desktop
// without a task bar a click on the icon is the only way back to minimised windows, so
// it must get through whatever dialog is open.
#include <gtest/gtest.h>

#include <QFileDialog>
#include <QMouseEvent>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWindow>
#include <QtTest/QTest>
#include <functional>
#include <stdexcept>

#include "tests/fendrik/fendrik_forms_fixture.h"

namespace {

using testing_support::FendrikForms;
using testing_support::TempProgramFolder;
using testing_support::WaitFor;

// Qt's window for an XEmbed tray icon, made as Qt makes it: a frameless window without a
// parent that the window manager leaves alone, which turns a left press into the icon's
// Trigger and a left double click into its DoubleClick.
class XEmbedTrayWindow : public QWidget {
public:
    explicit XEmbedTrayWindow(QSystemTrayIcon* icon)
        : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint),
          icon_(icon) {
        setAttribute(Qt::WA_QuitOnClose, false);
        resize(22, 22);
        show();
    }

    // A left click as the window system delivers it.
    void Click() { QTest::mouseClick(windowHandle(), Qt::LeftButton, {}, QPoint(11, 11)); }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) emit icon_->activated(QSystemTrayIcon::Trigger);
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) emit icon_->activated(QSystemTrayIcon::DoubleClick);
    }

private:
    QSystemTrayIcon* icon_;
};

// Opens a dialog with open(), which returns once the dialog has closed; steps runs
// inside the dialog's own event loop once the dialog that opened last is the modal one on
// top, and the dialog is closed after it whatever it found.
void WithDialogOpen(const std::function<void()>& open, const QString& dialogClass,
                    const std::function<void(QDialog* dialog)>& steps) {
    bool ran = false;
    std::function<void()> whenOpen = [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->inherits(dialogClass.toLatin1().constData()))
            return QTimer::singleShot(0, whenOpen);  // still on its way
        steps(dialog);
        dialog->reject();
        ran = true;
    };
    QTimer::singleShot(0, whenOpen);
    open();
    EXPECT_TRUE(ran);
}

struct OpenDialog {
    const char* name;
    const char* dialogClass;
    std::function<void(const TempProgramFolder& folder)> open;
};

const OpenDialog kDialogs[] = {
    {"settings", "TFormSet", [](const TempProgramFolder&) { FormMain->SettingS1->trigger(); }},
    {"Save As", "QFileDialog",
     [](const TempProgramFolder& folder) {
         folder.write("letter.txt", "text");
         FormMain->SaveDocumentAs(folder.file("letter.txt"));
     }},
    {"the settings' folder chooser", "QFileDialog",
     [](const TempProgramFolder&) {
         QTimer::singleShot(0, [] {
             FormSet->Button3->click();
             FormSet->reject();
         });
         FormMain->SettingS1->trigger();
     }},
};

TEST(TrayWindow, AClickBringsBackTheMinimisedWindowsWithTheDialogOnTopAndActive) {
    for (const OpenDialog& opened : kDialogs) {
        const std::string label = opened.name;
        TempProgramFolder folder;
        FendrikForms forms(folder, 1);
        XEmbedTrayWindow tray(FormHide->TrayIcon1);
        WithDialogOpen(
            [&] { opened.open(folder); }, opened.dialogClass,
            [&](QDialog* dialog) {
                FormMain->showMinimized();
                QCoreApplication::processEvents();  // the window system's word on it comes first
                ASSERT_TRUE(dialog->isMinimized()) << label;
                EXPECT_FALSE(tray.isMinimized()) << label << ": the tray's window is no window to "
                                                 << "minimise";

                tray.Click();
                for (QWidget* window : QApplication::topLevelWidgets())
                    EXPECT_FALSE(window->isVisible() && window->isMinimized())
                        << label << ": " << window->metaObject()->className() << " still minimised";
                EXPECT_TRUE(WaitFor([&] { return QApplication::activeWindow() == dialog; }))
                    << label;
                EXPECT_EQ(QApplication::activeModalWidget(), dialog) << label;
            });
    }
}

// An error box (a step of the scheduler or of a dialog that failed) is a dialog too:
// the click gets through it, also when it came while the search window was in the tray.
TEST(TrayWindow, AClickBringsBackTheWindowsUnderAnErrorBox) {
    const struct {
        const char* name;
        int argumentCount;  // 2: started in the tray, the search window not shown yet
        bool minimise;
        bool overSettings;  // the box comes from the settings dialog
    } cases[] = {
        {"the search window minimised", 1, true, false},
        {"the search window in the tray", 2, false, false},
        {"over the settings dialog, minimised", 1, true, true},
    };
    for (const auto& c : cases) {
        const std::string label = c.name;
        TempProgramFolder folder;
        FendrikForms forms(folder, c.argumentCount);
        XEmbedTrayWindow tray(FormHide->TrayIcon1);
        const auto showError = [] {
            ErrorBoxSeam() = nullptr;  // the real box
            RunGuarded([] { throw std::runtime_error("Cannot create file \"x\"."); });
        };
        WithDialogOpen(
            [&] {
                if (!c.overSettings) return showError();
                QTimer::singleShot(0, [&] {
                    showError();
                    FormSet->reject();
                });
                FormMain->SettingS1->trigger();
            },
            "QMessageBox",
            [&](QDialog* box) {
                if (c.minimise) {
                    FormMain->showMinimized();
                    QCoreApplication::processEvents();
                    ASSERT_TRUE(box->isMinimized()) << label;
                }
                ASSERT_TRUE(!FormMain->isVisible() || FormMain->isMinimized()) << label;

                tray.Click();
                EXPECT_TRUE(FormMain->isVisible()) << label;
                for (QWidget* window : QApplication::topLevelWidgets())
                    EXPECT_FALSE(window->isVisible() && window->isMinimized())
                        << label << ": " << window->metaObject()->className() << " still minimised";
                EXPECT_TRUE(WaitFor([&] { return QApplication::activeWindow() == box; })) << label;
                EXPECT_EQ(QApplication::activeModalWidget(), box) << label;
            });
    }
}

// The dialog minimised on its own leaves the search window shown but blocked: the click
// brings the dialog back all the same.
TEST(TrayWindow, AClickBringsBackADialogMinimisedOnItsOwn) {
    TempProgramFolder folder;
    FendrikForms forms(folder, 1);
    XEmbedTrayWindow tray(FormHide->TrayIcon1);
    WithDialogOpen([] { FormMain->SettingS1->trigger(); }, "TFormSet",
                   [&](QDialog* dialog) {
                       dialog->showMinimized();
                       QCoreApplication::processEvents();
                       ASSERT_FALSE(FormMain->isMinimized());

                       tray.Click();
                       EXPECT_EQ(dialog->windowState(), Qt::WindowNoState);
                       EXPECT_TRUE(WaitFor([&] { return QApplication::activeWindow() == dialog; }));
                   });
}

}  // namespace
