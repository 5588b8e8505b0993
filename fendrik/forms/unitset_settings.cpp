// The settings dialog's loading and saving: FormShow fills the controls from
// filter/quorvel.ini and fendrik.ini, OK (Button1Click) writes both files from them,
// and the edit boxes put their text into normal form when they lose the focus.
#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSystemTrayIcon>

#include "fendrik/core/fendrik_ini.h"
#include "fendrik/core/quorvel_ini.h"
#include "fendrik/forms/fendrik_application.h"
#include "fendrik/forms/unithide.h"
#include "fendrik/forms/unitset.h"
#include "platform/text_helpers.h"
#include "platform/utf8_lines.h"

std::array<QCheckBox*, kFileTypeBoxCount> TFormSet::FileTypeBoxes() const {
    // In the order of FileTypeBox.
    return {CheckBox1, CheckBox2, CheckBox3, CheckBox14, CheckBox15, CheckBox16,
            CheckBox4, CheckBox5, CheckBox6, CheckBox7,  CheckBox8};
}

void TFormSet::FormShow() {
    QStringList lines;
    try {
        lines = platform::LoadUtf8Lines(QuorvelIniPath(ProgramFolder));
    } catch (const platform::FileOpenError&) {
        // The dialog opens all the same, with what it showed before; OK creates the file.
        ShowCurrentException();
        return;
    }

    Panel2->setVisible(true);
    Panel3->setVisible(false);
    Panel4->setVisible(false);

    // Every control is set from the files, so nothing of the last showing remains.
    const QuorvelIniLists lists = QuorvelIniListsFromLines(lines);
    const std::array<QCheckBox*, kFileTypeBoxCount> boxes = FileTypeBoxes();
    for (int i = 0; i < kFileTypeBoxCount; ++i) boxes[i]->setChecked(lists.FileTypes[i]);
    Edit1->setText(lists.OtherBox);
    // The refilled lists start with nothing selected, so nothing to delete.
    Button4->setEnabled(false);
    Button7->setEnabled(false);
    SetEntries(ListView2, lists.SearchFolders);
    SetEntries(ListView3, lists.Exclusions);

    const FendrikIniValues values = ReadFendrikIniForDialog(FendrikIniPath(ProgramFolder));
    if (values.ScheduleType == 1) RadioButton1->setChecked(true);
    if (values.ScheduleType == 2) RadioButton2->setChecked(true);
    if (values.ScheduleType == 3) RadioButton3->setChecked(true);
    Edit2->setText(QString::number(values.Time1));
    Edit3->setText(QString::number(values.Time2));
    Edit4->setText(QString::number(values.Time3));
    CheckBox11->setChecked(values.AutoStart);
    CheckBox13->setChecked(values.StayInTray);

    // The status bar shows the state of the last index update straight away.
    Timer1Timer();
}

void TFormSet::Button1Click() {
    FendrikIniValues values;
    if (RadioButton1->isChecked()) values.ScheduleType = 1;
    if (RadioButton2->isChecked()) values.ScheduleType = 2;
    if (RadioButton3->isChecked()) values.ScheduleType = 3;
    values.Time1 = platform::StrToIntDef(Edit2->text(), 0);
    values.Time2 = platform::StrToIntDef(Edit3->text(), 0);
    values.Time3 = platform::StrToIntDef(Edit4->text(), 0);
    values.AutoStart = CheckBox11->isChecked();
    values.StayInTray = CheckBox13->isChecked();
    // A write error goes on to the caller, which shows it: the keys written so far
    // stay, nothing further is saved or adopted, and "Update Index Just Now" starts
    // no update with the old settings.
    WriteFendrikIni(FendrikIniPath(ProgramFolder), values);

    QuorvelIniLists lists;
    const std::array<QCheckBox*, kFileTypeBoxCount> boxes = FileTypeBoxes();
    for (int i = 0; i < kFileTypeBoxCount; ++i) lists.FileTypes[i] = boxes[i]->isChecked();
    lists.OtherBox = Edit1->text();
    lists.SearchFolders = Entries(ListView2);
    lists.Exclusions = Entries(ListView3);
    // A file that cannot be written keeps its old content; the search program's own
    // settings are adopted all the same.
    WriteQuorvelIni(QuorvelIniPath(ProgramFolder), CheckBox12->isChecked(), lists);

    // The search program adopts fendrik.ini at once.
    if (FormHide == nullptr) return;
    FormHide->LoadSettings();
    if (FormHide->TrayIcon1 != nullptr) FormHide->TrayIcon1->setVisible(FormHide->StayInTray == 1);
}

void TFormSet::Edit1Exit() { Edit1->setText(NormalOtherBoxText(Edit1->text())); }

void TFormSet::Edit2Exit(QLineEdit* sender) {
    sender->setText(QString::number(platform::StrToIntDef(sender->text(), 0)));
}
