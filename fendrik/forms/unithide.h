// The hidden main form (module Unithide): it is never shown, and closing it ends the
// program. It fixes the program folder and the page title, holds the settings read
// from fendrik.ini, keeps the autostart entry in step with them, owns the tray icon
// and the scheduler's timer, and writes the frameset page page/index.html at start.
//
// How the forms reach each other: the three form instances are the global pointers
// FormHide, FormMain and FormSet declared below (defined in unithide.cpp). main()
// makes them with CreateForms and removes them with DeleteForms; tests do the same. All three are
// used on the GUI thread only. A pointer may be null (for example FormSet in a test that does not
// create the dialog); every user checks.
#pragma once

#include <QString>
#include <QWidget>
#include <memory>

#include "platform/background_process.h"

class QSystemTrayIcon;
class QTimer;
class TFormHide;
class TFormMain;
class TFormSet;
struct PageSettings;

extern TFormHide* FormHide;
extern TFormMain* FormMain;
extern TFormSet* FormSet;

// Creates the forms in the order FormHide, FormMain, FormSet, each one's FormCreate
// running before the next is made, then shows the search window when the command line
// holds no argument (argumentCount, like argc, counts the program itself).
void CreateForms(const QString& executablePath, int argumentCount);
// Deletes the three forms in reverse order and clears the pointers.
void DeleteForms();

class TFormHide : public QWidget {
    Q_OBJECT

public:
    // executablePath stands for the application's ExeName and argumentCount for the
    // number of command-line arguments counting the program itself; tests pass their
    // own. FormCreate runs at the end of construction; an error in it is shown in
    // the error box and ends FormCreate at that step, as the program expects.
    explicit TFormHide(QString executablePath, int argumentCount, QWidget* parent = nullptr);
    ~TFormHide() override;

    // The scheduler: ticks every 10 s from creation to the end of the program.
    QTimer* Timer1 = nullptr;
    // Hint "Fendrik"; a click or double click shows the search window, also a minimised
    // one, and an open modal dialog on top of it, also one minimised on its own.
    QSystemTrayIcon* TrayIcon1 = nullptr;

    int ScheduleType = 0;       // SCTYP
    int StartDelayMinutes = 0;  // TIME1
    int DailyHour = 0;          // TIME2
    int DailyMinute = 0;        // TIME3
    int MinuteCounter = 0;      // minutes since start, counted by the scheduler
    int StayInTray = 0;         // TSTAY: not 0 keeps the program when the window closes
    QString LastMinuteText;     // "hh:nn" of the scheduler's previous tick
    QString ProgramFolder;      // the executable's folder with a trailing "/"
    QString PageTitle;          // "Fendrik"

    void FormCreate();
    void TrayIcon1Click();
    // Reads fendrik.ini into the settings fields and writes or deletes the autostart
    // entry by START; returns 1. May throw (an autostart entry that cannot be written).
    int LoadSettings();
    // The scheduler's tick and the start of an index update (the index update
    // control); StartIndexUpdate returns 1, or -1 while an update is still watched.
    void Timer1Timer();
    int StartIndexUpdate();
    // The index builder of the last update started, or null.
    std::shared_ptr<platform::BackgroundProcess> IndexBuilder;

    // ProgramFolder and PageTitle as the page writers take them.
    PageSettings Pages() const;

signals:
    // Emitted when the form closes, just before the program's event loop is told to end.
    void ProgramEnding();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QString executablePath_;
    int argumentCount_ = 0;
};
