// The settings dialog's part of the index update control: "Update Index Just Now"
// saves the dialog as OK does and starts an update, and the update watcher (the
// dialog's one-second timer) shows the status file in the status bar until the index
// builder's update log has been seen on four ticks, or until the builder has gone
// away without writing one.
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

#include "fendrik/core/page_file.h"
#include "fendrik/core/update_watch.h"
#include "fendrik/forms/unithide.h"
#include "fendrik/forms/unitmain.h"
#include "fendrik/forms/unitset.h"
#include "platform/background_process.h"

void TFormSet::Button5Click() {
    // The work of OK without closing the dialog, so the watcher's lines show here.
    Button1Click();
    if (FormHide != nullptr) FormHide->StartIndexUpdate();
}

void TFormSet::Timer1Timer() {
    // Asked before the file is read: a builder that had ended by then has written all
    // it ever will, so a missing log will not come any more.
    const bool builderEnded = FormHide == nullptr || FormHide->IndexBuilder == nullptr ||
                              FormHide->IndexBuilder->HasEnded();
    const StatusFileView view = ReadStatusFile(PageSettings{ProgramFolder, {}}.StatusFilePath());

    if (view.Kind == StatusFileKind::NoLines || view.Kind == StatusFileKind::StatusLine) {
        StatusBar1->showMessage(view.StatusText);
    } else if (view.Kind == StatusFileKind::UpdateLog) {
        StatusBar1->showMessage(view.StatusText);
        Button5->setEnabled(false);
        ++Timer1Tag;
        if (Timer1Tag < kLogTicksThatEndAWatch) return;
        Timer1->stop();
        Button5->setEnabled(true);
        if (FormMain == nullptr) return;
        // The next search runs again over the new index, even for the same text.
        FormMain->KeywordText.clear();
        if (FormMain->ResultList.isEmpty()) {
            FormMain->CppWebBrowser1Tag = 0;
            FormMain->FormShow();  // the home page now shows the update log
        }
        return;
    }

    // The builder is gone without a log (it stopped early, or could not start): the
    // watch ends here, the last status line stays, and updates can be started again.
    if (Timer1->isActive() && EndsWatchWithoutLog(view, builderEnded)) {
        Timer1->stop();
        Timer1Tag = kLogTicksThatEndAWatch;
        Button5->setEnabled(true);
    }
}
