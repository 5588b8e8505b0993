// The start of every index update, on the hidden main form that owns the scheduler's
// timer: the scheduler tick notices each minute change and asks the schedule whether
// an update is due, and StartIndexUpdate starts one unless the settings dialog's
// watcher is still following the previous one (the only thing that keeps two runs
// apart). The index builder runs as a separate process that is never waited for.
#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QTimer>

#include "fendrik/core/page_file.h"
#include "fendrik/core/update_schedule.h"
#include "fendrik/forms/unithide.h"
#include "fendrik/forms/unitset.h"
#include "platform/background_process.h"

void TFormHide::Timer1Timer() {
    const UpdateSchedule schedule{ScheduleType, StartDelayMinutes, DailyHour, DailyMinute};
    // A refused start is not tried again: the rule waits for its next matching minute.
    if (IsIndexUpdateDue(schedule, MinuteCounter, LastMinuteText)) StartIndexUpdate();
}

int TFormHide::StartIndexUpdate() {
    if (FormSet != nullptr && FormSet->Timer1->isActive()) return -1;  // still watched
    QFile::remove(Pages().StatusFilePath());
    if (FormSet != nullptr) {
        FormSet->Timer1->setInterval(1000);
        FormSet->Timer1Tag = 0;
        FormSet->Timer1->start();
        FormSet->Button5->setEnabled(false);
    }
    // Whether it started is not examined here: the watcher notices a builder that has
    // ended (or never started) without writing its update log.
    IndexBuilder =
        platform::BackgroundProcess::Start(Pages().FilterPath(QStringLiteral("quorvel")), {"-j"});
    // quorvel.ini keeps the rebuild request of its last save; the box takes effect at
    // the next OK or "Update Index Just Now".
    if (FormSet != nullptr) FormSet->CheckBox12->setChecked(false);
    return 1;
}
