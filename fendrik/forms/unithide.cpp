/*
 * Creates the program's three forms. The hidden TFormHide owns the tray icon and the scheduler's
 * timer, which checks the schedule every ten seconds. When it is built, TFormHide reads the
 * start-up settings and writes the frameset page. Closing it ends the program.
 */
#include "fendrik/forms/unithide.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QSystemTrayIcon>
#include <QTimer>

#include "fendrik/core/frameset_page.h"
#include "fendrik/core/page_file.h"
#include "fendrik/core/startup_settings.h"
#include "fendrik/forms/app_icon.h"
#include "fendrik/forms/fendrik_application.h"
#include "fendrik/forms/unitmain.h"
#include "fendrik/forms/unitset.h"
#include "platform/paths.h"

TFormHide* FormHide = nullptr;
TFormMain* FormMain = nullptr;
TFormSet* FormSet = nullptr;

// Fewer than two arguments means a start without an argument, which shows the search window at
// once; with an argument the program starts in the tray.
void CreateForms(const QString& executablePath, int argumentCount) {
    FormHide = new TFormHide(executablePath, argumentCount);
    FormMain = new TFormMain();
    // The settings dialog belongs to the search window, which opens it and which it
    // blocks while it is open.
    FormSet = new TFormSet(FormMain);
    if (argumentCount < 2) FormMain->show();
}

// FormSet goes first: deleting FormMain, its parent, would otherwise delete it too and leave the
// global pointing at freed memory.
void DeleteForms() {
    delete FormSet;
    FormSet = nullptr;
    delete FormMain;
    FormMain = nullptr;
    delete FormHide;
    FormHide = nullptr;
}

TFormHide::TFormHide(QString executablePath, int argumentCount, QWidget* parent)
    : QWidget(parent), executablePath_(std::move(executablePath)), argumentCount_(argumentCount) {
    setWindowTitle(QStringLiteral("FormHide"));

    Timer1 = new QTimer(this);
    // A tick every ten seconds lets the schedule check see each new minute within ten seconds of
    // its start.
    Timer1->setInterval(10'000);
    connect(Timer1, &QTimer::timeout, this, [this] { RunGuarded([this] { Timer1Timer(); }); });
    Timer1->start();

    TrayIcon1 = new QSystemTrayIcon(FendrikIcon(), this);
    TrayIcon1->setToolTip(QStringLiteral("Fendrik"));
    connect(TrayIcon1, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
                    RunGuarded([this] { TrayIcon1Click(); });
            });

    // Guarded, so a frameset page that cannot be written shows in the error box and the
    // constructor still finishes.
    RunGuarded([this] { FormCreate(); });
}

TFormHide::~TFormHide() = default;

void TFormHide::FormCreate() {
    ProgramFolder = platform::WithTrailingDelim(QFileInfo(executablePath_).absolutePath());
    LoadSettings();
    MinuteCounter = 0;
    LastMinuteText.clear();
    // The icon is also shown when the program starts with an argument, since then no window is
    // shown.
    TrayIcon1->setVisible(StayInTray == 1 || argumentCount_ > 1);
    PageTitle = QStringLiteral("Fendrik");
    if (WriteFramesetPage(Pages()) != kPageWritten)
        throw std::runtime_error(
            CannotCreateFileMessage(Pages().PagePath(QStringLiteral("index.html"))).toStdString());
}

void TFormHide::TrayIcon1Click() {
    if (!FormMain) return;
    if (!FormMain->isVisible()) {
        FormMain->show();
        // An error box that came while the window was in the tray stays above it.
        if (QApplication::activeModalWidget()) FormMain->BringToFront();
    } else if (FormMain->isMinimized() || QApplication::activeModalWidget())
        FormMain->BringToFront();  // without a task bar the icon is the only way back
}

int TFormHide::LoadSettings() {
    const StartupSettings settings = ReadStartupSettings(ProgramFolder);
    ScheduleType = settings.ScheduleType;
    StartDelayMinutes = settings.StartDelayMinutes;
    DailyHour = settings.DailyHour;
    DailyMinute = settings.DailyMinute;
    StayInTray = settings.StayInTray;
    SyncAutostartEntry(settings.Start, executablePath_);
    return 1;
}

// Built afresh on each call, so a change to ProgramFolder or PageTitle is seen at once.
PageSettings TFormHide::Pages() const { return PageSettings{ProgramFolder, PageTitle}; }

void TFormHide::closeEvent(QCloseEvent* event) {
    event->accept();
    emit ProgramEnding();
    QCoreApplication::exit(0);
}
