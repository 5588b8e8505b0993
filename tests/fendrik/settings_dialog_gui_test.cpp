// The settings dialog with real widgets: loading both settings files when shown, what
// OK writes and adopts, CANCEL, and the edit boxes' normal form.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QFocusEvent>
#include <QFrame>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <memory>

#include "fendrik/forms/unithide.h"
#include "quorvel/index_settings_reader.h"
#include "tests/fendrik/settings_dialog_fixture.h"

namespace {

// One OK case: the boxes to tick, as members of TFormSet, the text of the Other box Edit1, and the
// [FileType] lines expected.
struct OkCase {
    const char* name;
    std::vector<QCheckBox * TFormSet::*> ticked;
    QString otherBox;
    QByteArray typeLines;
};

TEST_F(SettingsDialogTest, OkWritesQuorvelIniExactly) {
    // Ticked boxes write their extensions in a fixed order, not the tick order, so CheckBox14 then
    // CheckBox1 still gives .doc before .docx. The Other box is split at colons, trimmed and
    // lower-cased, and pieces without a leading dot are dropped. Its extensions follow the boxes'
    // even when they repeat one.
    const OkCase cases[] = {
        {"nothing", {}, "", ""},
        {"CheckBox14 only", {&TFormSet::CheckBox14}, "", ".docx\r\n.docm\r\n"},
        {"CheckBox14 and CheckBox1",
         {&TFormSet::CheckBox14, &TFormSet::CheckBox1},
         "",
         ".doc\r\n.docx\r\n.docm\r\n"},
        {"every box",
         {&TFormSet::CheckBox1, &TFormSet::CheckBox2, &TFormSet::CheckBox3, &TFormSet::CheckBox4,
          &TFormSet::CheckBox5, &TFormSet::CheckBox6, &TFormSet::CheckBox7, &TFormSet::CheckBox8,
          &TFormSet::CheckBox14, &TFormSet::CheckBox15, &TFormSet::CheckBox16},
         "",
         ".doc\r\n.xls\r\n.ppt\r\n.docx\r\n.xlsx\r\n.pptx\r\n.docm\r\n.xlsm\r\n.pptm\r\n.pdf\r\n"
         ".html\r\n.htm\r\n.rtf\r\n.txt\r\n.eml\r\n"},
        {"Other with cases and blanks", {}, " .LOG : .h:cpp : .c ", ".log\r\n.h\r\n.c\r\n"},
        {"Other without dot", {}, "txt", ""},
        {"Other with a piece without dot", {}, ".log : abc", ".log\r\n"},
        {"Other between colons", {}, ":.log:", ".log\r\n"},
        {"Other after the boxes", {&TFormSet::CheckBox4}, ".pdf", ".pdf\r\n.pdf\r\n"},
    };
    for (const OkCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every checkbox is cleared first, the rebuild box CheckBox12 too, so no case inherits
        // ticks and each case writes Reindex=update.
        for (QCheckBox* box : set.findChildren<QCheckBox*>()) box->setChecked(false);
        for (QCheckBox* TFormSet::*box : c.ticked) (set.*box)->setChecked(true);
        set.Edit1->setText(c.otherBox);
        PressOk();
        EXPECT_EQ(QuorvelIni(), QuorvelIniWithTypes(c.typeLines));
    }
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(SettingsDialogTest, OkWritesTheListsAndTheRebuildLine) {
    set.CheckBox12->setChecked(true);
    set.CheckBox7->setChecked(true);
    // Each Button3 click takes one folder answer. The three folders are written sorted, with a
    // trailing slash and the duplicate kept. The chooser's file goes under [ExtraDir] as given,
    // CheckBox12 writes Reindex=full and CheckBox7 writes .txt.
    folderAnswers = {"/home/Ann/Docs", "/home/Ann/Docs", QString::fromUtf8("/data/Überblick/")};
    for (int i = 0; i < 3; ++i) set.Button3->click();
    fileAnswers = {"/home/Ann/Docs/Old.doc"};
    set.Button6->click();
    PressOk();
    EXPECT_EQ(QuorvelIni(),
              "[Common]\r\nReindex=full\r\n\r\n[FileType]\r\n.txt\r\n\r\n"
              "[SearchDir]\r\n/data/\xc3\x9c"
              "berblick/\r\n/home/Ann/Docs/\r\n"
              "/home/Ann/Docs/\r\n\r\n[ExtraDir]\r\n/home/Ann/Docs/Old.doc\r\n");
}

TEST_F(SettingsDialogTest, OkWritesFendrikIniKeyByKey) {
    // Time boxes are written as integers: "abc" becomes 0 and "07" becomes 7, while "-5" stays
    // negative. CheckBox11 unticked writes START=0 and CheckBox13 ticked writes TSTAY=1.
    set.RadioButton2->setChecked(true);
    set.Edit2->setText("abc");
    set.Edit3->setText("07");
    set.Edit4->setText("-5");
    set.CheckBox11->setChecked(false);
    set.CheckBox13->setChecked(true);
    PressOk();
    EXPECT_EQ(folder.read("fendrik.ini"),
              "[COMMON]\r\nSCTYP=2\r\nTIME1=0\r\nTIME2=7\r\nTIME3=-5\r\nSTART=0\r\nTSTAY=1\r\n");
    EXPECT_FALSE(set.isVisible());
    EXPECT_EQ(set.result(), QDialog::Accepted);
}

// The hidden main form on the test's program folder, as FormHide, with its autostart
// entry kept in a temporary configuration folder.
class WithFormHide {
public:
    // Saves XDG_CONFIG_HOME and points it at a temporary folder, so the autostart entry written on
    // OK lands there, and sets the global FormHide to the new form.
    explicit WithFormHide(const testing_support::TempFolder& programFolder)
        : oldConfig_(qgetenv("XDG_CONFIG_HOME")) {
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        hide = std::make_unique<TFormHide>(programFolder.file("fendrik"), 1);
        FormHide = hide.get();
    }
    // Clears the global before the form is destroyed, then restores the old configuration folder.
    ~WithFormHide() {
        FormHide = nullptr;
        hide.reset();
        qputenv("XDG_CONFIG_HOME", oldConfig_);
    }

    testing_support::TempFolder config;
    std::unique_ptr<TFormHide> hide;

private:
    QByteArray oldConfig_;
};

// Ticking CheckBox11 writes the autostart entry and unticking CheckBox13 hides the tray icon; the
// second OK reverses both, removing the entry and showing the icon.
TEST_F(SettingsDialogTest, OkMakesTheSearchProgramAdoptTheSettingsAndShowOrHideTheTrayIcon) {
    WithFormHide formHide(folder);
    TFormHide& hide = *formHide.hide;
    set.RadioButton2->setChecked(true);
    set.Edit3->setText("7");
    set.Edit4->setText("45");
    set.CheckBox11->setChecked(true);
    set.CheckBox13->setChecked(false);
    PressOk();
    EXPECT_EQ(hide.ScheduleType, 2);
    EXPECT_EQ(hide.DailyHour, 7);
    EXPECT_EQ(hide.DailyMinute, 45);
    EXPECT_EQ(hide.StayInTray, 0);
    EXPECT_FALSE(hide.TrayIcon1->isVisible());
    EXPECT_TRUE(formHide.config.exists("autostart/fendrik.desktop"));

    set.CheckBox11->setChecked(false);
    set.CheckBox13->setChecked(true);
    PressOk();
    EXPECT_EQ(hide.StayInTray, 1);
    EXPECT_TRUE(hide.TrayIcon1->isVisible());
    EXPECT_FALSE(formHide.config.exists("autostart/fendrik.desktop"));
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(SettingsDialogTest, AFendrikIniThatCannotBeWrittenStopsOkAfterTheErrorBox) {
    WithFormHide formHide(folder);
    // With fendrik.ini a folder, the write fails. One error names the file, quorvel.ini keeps its
    // old text and the schedule is not adopted, yet the dialog still closes.
    folder.makeFolder("fendrik.ini");  // a folder where the file should be
    folder.write("filter/quorvel.ini", "old");
    set.RadioButton2->setChecked(true);
    set.show();
    PressOk();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains("fendrik.ini")) << errors[0].toStdString();
    EXPECT_EQ(QuorvelIni(), "old");
    EXPECT_NE(formHide.hide->ScheduleType, 2);  // the settings were not adopted
    EXPECT_FALSE(set.isVisible());              // OK closes the dialog all the same
}

TEST_F(SettingsDialogTest, AQuorvelIniThatCannotBeCreatedKeepsTheOldOneAndOkGoesOn) {
    WithFormHide formHide(folder);
    // A quorvel.ini that is a folder is left in place with no error box, while fendrik.ini is
    // still written and adopted.
    folder.makeFolder("filter/quorvel.ini");  // cannot be replaced by a file
    set.RadioButton2->setChecked(true);
    PressOk();
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_TRUE(folder.exists("fendrik.ini"));
    EXPECT_TRUE(QFileInfo(folder.file("filter/quorvel.ini")).isDir());
    EXPECT_EQ(formHide.hide->ScheduleType, 2);  // the settings were adopted all the same
}

TEST_F(SettingsDialogTest, LoadingFillsTheControlsFromBothFiles) {
    set.Edit1->setText("stale");
    set.CheckBox2->setChecked(true);
    // [FileType] lines that match a box tick it (.pdf ticks CheckBox4, .docm ticks CheckBox14).
    // The rest go to Edit1, joined by " : " with their case kept, so .DOC does not tick CheckBox1.
    // Folders are listed in file order with duplicates.
    folder.write("filter/quorvel.ini",
                 "[Common]\r\nReindex=full\r\n\r\n[FileType]\r\n.log\r\n.pdf\r\n.DOC\r\n.h\r\n"
                 ".docm\r\n\r\n[SearchDir]\r\n/b/Docs/\r\n/a/\r\n/b/Docs/\r\n\r\n[ExtraDir]\r\n"
                 "/a/X.doc\r\n");
    folder.write("fendrik.ini",
                 "[COMMON]\r\nSCTYP=2\r\nTIME1=15\r\nTIME2=7\r\nTIME3=30\r\n"
                 "START=2\r\nTSTAY=0\r\n");
    ShowAndClose();
    EXPECT_TRUE(set.CheckBox4->isChecked());
    EXPECT_TRUE(set.CheckBox14->isChecked());
    EXPECT_FALSE(set.CheckBox1->isChecked());
    EXPECT_FALSE(set.CheckBox2->isChecked());
    EXPECT_FALSE(set.CheckBox12->isChecked());  // [Common] is not read
    EXPECT_EQ(set.Edit1->text(), ".log : .DOC : .h");
    EXPECT_EQ(Captions(set.ListView2), (QStringList{"/b/Docs/", "/a/", "/b/Docs/"}));
    EXPECT_EQ(Captions(set.ListView3), (QStringList{"/a/X.doc"}));
    EXPECT_TRUE(set.RadioButton2->isChecked());
    EXPECT_EQ(set.Edit2->text(), "15");
    EXPECT_EQ(set.Edit3->text(), "7");
    EXPECT_EQ(set.Edit4->text(), "30");
    EXPECT_TRUE(set.CheckBox11->isChecked());  // START=2 ticks the box
    EXPECT_FALSE(set.CheckBox13->isChecked());
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(SettingsDialogTest, AFendrikIniWithoutKeysShowsTheDialogsDefaults) {
    folder.write("filter/quorvel.ini", "");
    folder.write("fendrik.ini", "[COMMON]\r\n");
    // Values set before showing must be replaced: missing keys give RadioButton3, zero in each
    // time box and both boxes ticked.
    set.CheckBox11->setChecked(false);
    set.CheckBox13->setChecked(false);
    set.Edit4->setText("9");
    ShowAndClose();
    EXPECT_TRUE(set.RadioButton3->isChecked());
    EXPECT_EQ(set.Edit2->text(), "0");
    EXPECT_EQ(set.Edit3->text(), "0");
    EXPECT_EQ(set.Edit4->text(), "0");
    EXPECT_TRUE(set.CheckBox11->isChecked());
    EXPECT_TRUE(set.CheckBox13->isChecked());
}

TEST_F(SettingsDialogTest, AScheduleOutsideOneToThreeLeavesTheRadioButtonsAsTheyWere) {
    folder.write("filter/quorvel.ini", "");
    // SCTYP=0 selects no radio button, so RadioButton2 stays checked.
    folder.write("fendrik.ini", "[COMMON]\r\nSCTYP=0\r\n");
    set.RadioButton2->setChecked(true);
    ShowAndClose();
    EXPECT_TRUE(set.RadioButton2->isChecked());
}

TEST_F(SettingsDialogTest, AQuorvelIniThatIsNotUtf8ShowsEverythingEmpty) {
    set.CheckBox7->setChecked(true);
    set.Edit1->setText(".log");
    // A byte that is not valid UTF-8 makes every type box, Edit1 and the folder list empty,
    // without an error.
    folder.write("filter/quorvel.ini", "[FileType]\r\n.pdf\r\n[SearchDir]\r\n/caf\xe9/\r\n");
    ShowAndClose();
    EXPECT_FALSE(set.CheckBox4->isChecked());
    EXPECT_FALSE(set.CheckBox7->isChecked());
    EXPECT_EQ(set.Edit1->text(), "");
    EXPECT_EQ(set.ListView2->topLevelItemCount(), 0);
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(SettingsDialogTest, ALongOtherBoxLosesNoExtension) {
    // Far more than an edit box holds by default (32767 characters).
    QByteArray typeLines;
    // 4000 extensions joined with " : " run past the default edit box limit; OK must write back
    // every one.
    for (int i = 0; i < 4000; ++i) typeLines += QByteArray(".e") + QByteArray::number(i) + "\r\n";
    folder.write("filter/quorvel.ini", QuorvelIniWithTypes(typeLines));
    ShowAndClose();
    EXPECT_GT(set.Edit1->text().size(), 32767);
    PressOk();
    EXPECT_EQ(QuorvelIni(), QuorvelIniWithTypes(typeLines));
}

TEST_F(SettingsDialogTest, AMissingQuorvelIniIsReportedAndTheControlsKeepTheirState) {
    // With quorvel.ini missing, showing reports it once and changes no control, not even the panel
    // chosen through ListView1.
    folder.write("fendrik.ini", "[COMMON]\r\nSCTYP=2\r\n");
    set.CheckBox7->setChecked(true);
    set.Edit1->setText(".log");
    set.Edit2->setText("12");
    set.ListView1->setCurrentRow(5);
    ShowAndClose();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains("quorvel.ini")) << errors[0].toStdString();
    EXPECT_TRUE(set.CheckBox7->isChecked());
    EXPECT_EQ(set.Edit1->text(), ".log");
    EXPECT_EQ(set.Edit2->text(), "12");
    EXPECT_TRUE(set.RadioButton1->isChecked());  // fendrik.ini was not read
    EXPECT_TRUE(set.Panel3->isHidden());         // the page stays as it was
    EXPECT_FALSE(set.Panel4->isHidden());
    // OK then creates the file from what the controls show.
    PressOk();
    // .txt from CheckBox7 comes first, then .log from the Other box.
    EXPECT_EQ(QuorvelIni(), QuorvelIniWithTypes(".txt\r\n.log\r\n"));
}

TEST_F(SettingsDialogTest, ShowingRunsOneWatcherTickUnlessQuorvelIniIsMissing) {
    set.StatusBar1->showMessage("before");
    // With no quorvel.ini the status bar keeps its message. Once an empty file exists, showing
    // runs a watcher tick that reports no index. The single error comes from the first show's
    // missing file.
    ShowAndClose();
    EXPECT_EQ(set.StatusBar1->currentMessage(), "before");
    folder.write("filter/quorvel.ini", "");
    ShowAndClose();
    EXPECT_EQ(set.StatusBar1->currentMessage(), "Index is not created.");
    EXPECT_EQ(errors.size(), 1);
}

TEST_F(SettingsDialogTest, CancelWritesNothingAndRebuildIndexStaysTicked) {
    folder.write("filter/quorvel.ini", "");
    ShowAndClose();
    set.show();
    set.CheckBox12->setChecked(true);
    set.CheckBox1->setChecked(true);
    // Button2 closes the dialog as rejected without writing either file. On the next show
    // CheckBox1 is reloaded from the empty file, but CheckBox12, which loading does not touch,
    // stays ticked and OK writes Reindex=full.
    set.Button2->click();
    EXPECT_FALSE(set.isVisible());
    EXPECT_EQ(set.result(), QDialog::Rejected);
    EXPECT_EQ(QuorvelIni(), "");
    EXPECT_FALSE(folder.exists("fendrik.ini"));
    ShowAndClose();
    EXPECT_TRUE(set.CheckBox12->isChecked());
    EXPECT_FALSE(set.CheckBox1->isChecked());
    PressOk();
    EXPECT_TRUE(QuorvelIni().startsWith("[Common]\r\nReindex=full\r\n"));
}

// Sends a focus-out event straight to the box; the reason decides whether the box is put in normal
// form.
void LeaveBox(QLineEdit* box, Qt::FocusReason reason = Qt::TabFocusReason) {
    QFocusEvent focusOut(QEvent::FocusOut, reason);
    QApplication::sendEvent(box, &focusOut);
}

TEST_F(SettingsDialogTest, LeavingTheOtherBoxPutsItInNormalForm) {
    // Normal form lower-cases, drops pieces without a leading dot and joins the rest with " : ". A
    // semicolon is no separator, so ".TXT ; .c" stays one piece.
    const std::pair<QString, QString> cases[] = {
        {" .LOG:.H ", ".log : .h"},
        {"log", ""},
        {"Log: .TXT ; .c", ".txt ; .c"},
        {" .LOG : .h:cpp : .c ", ".log : .h : .c"},
        {":.log:", ".log"},
        {"", ""},
    };
    for (const auto& [typed, shown] : cases) {
        set.Edit1->setText(typed);
        LeaveBox(set.Edit1);
        EXPECT_EQ(set.Edit1->text(), shown) << typed.toStdString();
    }
    // Switching to another window is no exit.
    set.Edit1->setText("log");
    LeaveBox(set.Edit1, Qt::ActiveWindowFocusReason);
    EXPECT_EQ(set.Edit1->text(), "log");
}

TEST_F(SettingsDialogTest, LeavingATimeBoxShowsItAsAPlainInteger) {
    // Only a whole decimal int is kept, shown without leading zeros or a plus sign. A leading
    // blank, plain text or a value past the int range gives 0.
    const std::pair<QString, QString> cases[] = {
        {"abc", "0"}, {"007", "7"}, {"-3", "-3"}, {"90", "90"},
        {"", "0"},    {" 5", "0"},  {"+8", "8"},  {"2147483648", "0"},
    };
    for (QLineEdit* box : {set.Edit2, set.Edit3, set.Edit4}) {
        for (const auto& [typed, shown] : cases) {
            box->setText(typed);
            LeaveBox(box);
            EXPECT_EQ(box->text(), shown) << typed.toStdString();
        }
    }
}

TEST_F(SettingsDialogTest, WhatOkWritesTheIndexBuilderReadsBack) {
    set.CheckBox12->setChecked(true);
    set.CheckBox5->setChecked(true);
    // Edit1's Ü is lower-cased to ü and its blanks are trimmed before the reader sees the
    // extensions, which come after CheckBox5's .html and .htm.
    set.Edit1->setText(QString::fromUtf8(" .LOG : .Übung "));
    folderAnswers = {"/home/Ann/Docs", "/home/Ann/Docs", "/srv/A b"};
    for (int i = 0; i < 3; ++i) set.Button3->click();
    folderAnswers = {"/home/Ann/Docs/old"};
    // Button8 adds an excluded folder, written with a trailing slash and ahead of the excluded
    // file from Button6.
    set.Button8->click();
    fileAnswers = {"/home/Ann/x.doc"};
    set.Button6->click();
    PressOk();

    IndexRunState state;
    // ExeFolder is set to the filter folder, where OK wrote quorvel.ini.
    state.ExeFolder = folder.filter();
    ASSERT_TRUE(ReadIndexSettings(state));
    EXPECT_TRUE(state.FullRebuild);
    EXPECT_EQ(state.FileTypeList,
              (QStringList{".html", ".htm", ".log", QString::fromUtf8(".übung")}));
    EXPECT_EQ(state.SearchFolderList, Captions(set.ListView2));
    EXPECT_EQ(state.SearchFolderList,
              (QStringList{"/home/Ann/Docs/", "/home/Ann/Docs/", "/srv/A b/"}));
    EXPECT_EQ(state.ExcludeList, Captions(set.ListView3));
    EXPECT_EQ(state.ExcludeList, (QStringList{"/home/Ann/Docs/old/", "/home/Ann/x.doc"}));

    // Unticking CheckBox12 writes Reindex=update, which the reader takes as no full rebuild.
    set.CheckBox12->setChecked(false);
    PressOk();
    ASSERT_TRUE(ReadIndexSettings(state));
    EXPECT_FALSE(state.FullRebuild);
}

}  // namespace
