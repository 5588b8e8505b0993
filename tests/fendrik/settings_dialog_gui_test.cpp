// The settings dialog with real widgets: its controls, the navigation between pages,
// loading both settings files when shown, and what OK writes.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTimer>
#include <memory>

#include "fendrik/forms/unithide.h"
#include "quorvel/index_settings_reader.h"
#include "tests/fendrik/settings_dialog_fixture.h"

namespace {

QString Caption(const QWidget* control) {
    if (const auto* label = qobject_cast<const QLabel*>(control)) return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
    if (const auto* edit = qobject_cast<const QLineEdit*>(control)) return edit->text();
    if (const auto* group = qobject_cast<const QGroupBox*>(control)) return group->title();
    return {};
}

TEST_F(SettingsDialogTest, EveryControlStandsInItsPlaceWithItsCaption) {
    struct Row {
        const char* name;
        QWidget* control;
        QWidget* container;
        QRect place;
        QString caption;
    };
    const QString help =
        QString("Separate by ':' mark. For example: [ .log ] [ .h : .cpp : .c ]") + QChar(0x3000);
    const Row rows[] = {
        {"ListView1", set.ListView1, &set, {0, 0, 110, 274}, ""},
        {"Panel1", set.Panel1, &set, {0, 274, 584, 45}, ""},
        {"Button1", set.Button1, set.Panel1, {40, 10, 80, 30}, "OK"},
        {"Button2", set.Button2, set.Panel1, {472, 10, 80, 30}, "CANCEL"},
        {"Button5", set.Button5, set.Panel1, {139, 10, 201, 30}, "Update Index Just Now"},
        {"StatusBar1", set.StatusBar1, &set, {0, 319, 584, 23}, ""},
        {"Panel2", set.Panel2, &set, {110, 0, 474, 274}, ""},
        {"Label1", set.Label1, set.Panel2, {15, 15, 96, 16}, "Search File Type"},
        {"Label2", set.Label2, set.Panel2, {45, 195, 37, 16}, "Other:"},
        {"Label3", set.Label3, set.Panel2, {88, 215, 347, 16}, help},
        {"CheckBox1", set.CheckBox1, set.Panel2, {40, 110, 201, 17}, ".doc (Microsoft Word)  "},
        {"CheckBox2", set.CheckBox2, set.Panel2, {40, 133, 193, 17}, ".xls (Microsoft Excel)"},
        {"CheckBox3", set.CheckBox3, set.Panel2, {40, 160, 201, 17}, ".ppt (Microsoft ppt)"},
        {"CheckBox4", set.CheckBox4, set.Panel2, {265, 133, 161, 17}, ".pdf (PDF file)"},
        {"CheckBox5", set.CheckBox5, set.Panel2, {265, 35, 153, 17}, ".html/.htm (HTML file)"},
        {"CheckBox6", set.CheckBox6, set.Panel2, {265, 58, 153, 17}, ".rtf (Rich Text)"},
        {"CheckBox7", set.CheckBox7, set.Panel2, {265, 85, 153, 17}, ".txt (Text file)"},
        {"CheckBox8", set.CheckBox8, set.Panel2, {265, 110, 169, 17}, ".eml (Outlook File)"},
        {"Edit1", set.Edit1, set.Panel2, {88, 190, 233, 24}, ""},
        {"CheckBox12", set.CheckBox12, set.Panel2, {48, 245, 161, 17}, "Rebuild Index"},
        {"CheckBox14",
         set.CheckBox14,
         set.Panel2,
         {40, 35, 201, 17},
         ".docx/.docm (Microsoft Word)  "},
        {"CheckBox15",
         set.CheckBox15,
         set.Panel2,
         {40, 60, 193, 17},
         ".xlsx/.xlsm (Microsoft Excel)"},
        {"CheckBox16",
         set.CheckBox16,
         set.Panel2,
         {40, 83, 201, 17},
         ".pptx/.pptm (Microsoft ppt)"},
        {"Panel3", set.Panel3, &set, {110, 0, 474, 274}, ""},
        {"Label4", set.Label4, set.Panel3, {30, 10, 106, 16}, "< Search Folder >"},
        {"Label8", set.Label8, set.Panel3, {30, 170, 160, 16}, "< Not search files / folder >"},
        {"Label10",
         set.Label10,
         set.Panel3,
         {50, 150, 258, 16},
         "The following files and folders do not search."},
        {"ListView2", set.ListView2, set.Panel3, {30, 25, 321, 120}, ""},
        {"Button3", set.Button3, set.Panel3, {362, 34, 90, 25}, "ADD"},
        {"Button4", set.Button4, set.Panel3, {365, 65, 90, 25}, "DELETE"},
        {"ListView3", set.ListView3, set.Panel3, {30, 190, 321, 80}, ""},
        {"Button6", set.Button6, set.Panel3, {365, 190, 90, 25}, "ADD File"},
        {"Button7", set.Button7, set.Panel3, {365, 240, 90, 25}, "DELETE"},
        {"Button8", set.Button8, set.Panel3, {365, 215, 90, 25}, "ADD Folder"},
        {"Panel4", set.Panel4, &set, {110, 0, 474, 274}, ""},
        {"GroupBox1", set.GroupBox1, set.Panel4, {15, 21, 433, 179}, ""},
        {"Label5", set.Label5, set.GroupBox1, {100, 55, 6, 16}, "s"},
        {"Label6", set.Label6, set.GroupBox1, {100, 115, 5, 16}, ":"},
        {"RadioButton1",
         set.RadioButton1,
         set.GroupBox1,
         {30, 25, 353, 17},
         "Index auto update after Fendrik startup + x minutes."},
        {"RadioButton2",
         set.RadioButton2,
         set.GroupBox1,
         {30, 85, 353, 17},
         "Index auto update at yy:zz every day"},
        {"RadioButton3",
         set.RadioButton3,
         set.GroupBox1,
         {30, 146, 289, 17},
         "Index does not auto update."},
        {"Edit2", set.Edit2, set.GroupBox1, {55, 50, 40, 24}, ""},
        {"Edit3", set.Edit3, set.GroupBox1, {55, 110, 40, 24}, ""},
        {"Edit4", set.Edit4, set.GroupBox1, {120, 110, 40, 24}, ""},
        {"CheckBox11",
         set.CheckBox11,
         set.Panel4,
         {29, 210, 265, 17},
         "Auto start after windows start up"},
        {"CheckBox13", set.CheckBox13, set.Panel4, {29, 235, 255, 23}, "Stay on windows task tray"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_NE(row.control, nullptr);
        EXPECT_EQ(row.control->parentWidget(), row.container);
        EXPECT_EQ(row.control->pos(), row.place.topLeft());
        EXPECT_EQ(row.control->height(), row.place.height());
        // A caption that does not fit the desktop's font widens its control, never narrows it.
        EXPECT_GE(row.control->width(), row.place.width());
        if (!row.caption.isEmpty()) {
            EXPECT_GE(row.control->width(), row.control->sizeHint().width());
        }
        EXPECT_EQ(Caption(row.control), row.caption);
    }
    EXPECT_EQ(set.windowTitle(), "Setting");
    EXPECT_EQ(set.size(), QSize(584, 342));
}

TEST_F(SettingsDialogTest, WidenedControlsOverlapNoNeighbourAndStayInsideTheirContainer) {
    for (QWidget* container : {static_cast<QWidget*>(set.Panel1), static_cast<QWidget*>(set.Panel2),
                               static_cast<QWidget*>(set.Panel3), static_cast<QWidget*>(set.Panel4),
                               static_cast<QWidget*>(set.GroupBox1)}) {
        const QList<QWidget*> controls =
            container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (QWidget* control : controls) {
            EXPECT_TRUE(container->rect().contains(control->geometry()))
                << Caption(control).toStdString();
            // The form lets "< Search Folder >" reach one pixel into its list: not counted.
            const QRect place = control->geometry().adjusted(0, 0, 0, -1);
            for (QWidget* other : controls) {
                if (other != control) {
                    EXPECT_FALSE(place.intersects(other->geometry().adjusted(0, 0, 0, -1)))
                        << Caption(control).toStdString() << " / " << Caption(other).toStdString();
                }
            }
        }
    }
}

TEST_F(SettingsDialogTest, StartsAsTheFormDescriptionSays) {
    EXPECT_FALSE(set.Timer1->isActive());
    EXPECT_EQ(set.Timer1->interval(), 1000);
    EXPECT_EQ(set.Timer1Tag, 5);
    EXPECT_TRUE(set.RadioButton1->isChecked());
    EXPECT_FALSE(set.Button4->isEnabled());
    EXPECT_FALSE(set.Button7->isEnabled());
    EXPECT_EQ(set.ListView2->headerItem()->text(0), "Folder");
    EXPECT_EQ(set.ListView3->headerItem()->text(0), "File/Folder");
    EXPECT_EQ(set.ListView2->columnWidth(0), 315);
    QStringList navigation;
    for (int i = 0; i < set.ListView1->count(); ++i)
        navigation.append(set.ListView1->item(i)->text());
    EXPECT_EQ(navigation,
              (QStringList{"", "Search File Type", "", "Search Folder", "", "Schedule"}));
}

TEST_F(SettingsDialogTest, NavigationShowsOnePageAndBlankItemsChangeNothing) {
    folder.write("filter/quorvel.ini", "");
    ShowAndClose();
    const auto visible = [this] {
        return std::array<bool, 3>{!set.Panel2->isHidden(), !set.Panel3->isHidden(),
                                   !set.Panel4->isHidden()};
    };
    EXPECT_EQ(visible(), (std::array<bool, 3>{true, false, false}));
    set.ListView1->setCurrentRow(5);
    EXPECT_EQ(visible(), (std::array<bool, 3>{false, false, true}));
    set.ListView1->setCurrentRow(4);
    EXPECT_EQ(visible(), (std::array<bool, 3>{false, false, true}));
    set.ListView1->setCurrentRow(3);
    EXPECT_EQ(visible(), (std::array<bool, 3>{false, true, false}));
    set.ListView1->setCurrentRow(0);
    EXPECT_EQ(visible(), (std::array<bool, 3>{false, true, false}));
    set.ListView1->setCurrentRow(5);
    // Each showing starts on the file-type page, whatever the list still highlights.
    ShowAndClose();
    EXPECT_EQ(visible(), (std::array<bool, 3>{true, false, false}));
    EXPECT_EQ(set.ListView1->currentRow(), 5);
}

struct OkCase {
    const char* name;
    std::vector<QCheckBox * TFormSet::*> ticked;
    QString otherBox;
    QByteArray typeLines;
};

TEST_F(SettingsDialogTest, OkWritesQuorvelIniExactly) {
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
    explicit WithFormHide(const testing_support::TempFolder& programFolder)
        : oldConfig_(qgetenv("XDG_CONFIG_HOME")) {
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        hide = std::make_unique<TFormHide>(programFolder.file("fendrik"), 1);
        FormHide = hide.get();
    }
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
    folder.write("fendrik.ini", "[COMMON]\r\nSCTYP=0\r\n");
    set.RadioButton2->setChecked(true);
    ShowAndClose();
    EXPECT_TRUE(set.RadioButton2->isChecked());
}

TEST_F(SettingsDialogTest, AQuorvelIniThatIsNotUtf8ShowsEverythingEmpty) {
    set.CheckBox7->setChecked(true);
    set.Edit1->setText(".log");
    folder.write("filter/quorvel.ini", "[FileType]\r\n.pdf\r\n[SearchDir]\r\n/caf\xe9/\r\n");
    ShowAndClose();
    EXPECT_FALSE(set.CheckBox4->isChecked());
    EXPECT_FALSE(set.CheckBox7->isChecked());
    EXPECT_EQ(set.Edit1->text(), "");
    EXPECT_EQ(set.ListView2->topLevelItemCount(), 0);
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(SettingsDialogTest, AMissingQuorvelIniIsReportedAndTheControlsKeepTheirState) {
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
    EXPECT_EQ(QuorvelIni(), QuorvelIniWithTypes(".txt\r\n.log\r\n"));
}

TEST_F(SettingsDialogTest, CancelWritesNothingAndRebuildIndexStaysTicked) {
    folder.write("filter/quorvel.ini", "");
    ShowAndClose();
    set.show();
    set.CheckBox12->setChecked(true);
    set.CheckBox1->setChecked(true);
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

void LeaveBox(QLineEdit* box, Qt::FocusReason reason = Qt::TabFocusReason) {
    QFocusEvent focusOut(QEvent::FocusOut, reason);
    QApplication::sendEvent(box, &focusOut);
}

TEST_F(SettingsDialogTest, LeavingTheOtherBoxPutsItInNormalForm) {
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
    set.Edit1->setText(QString::fromUtf8(" .LOG : .Übung "));
    folderAnswers = {"/home/Ann/Docs", "/home/Ann/Docs", "/srv/A b"};
    for (int i = 0; i < 3; ++i) set.Button3->click();
    folderAnswers = {"/home/Ann/Docs/old"};
    set.Button8->click();
    fileAnswers = {"/home/Ann/x.doc"};
    set.Button6->click();
    PressOk();

    IndexRunState state;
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

    set.CheckBox12->setChecked(false);
    PressOk();
    ASSERT_TRUE(ReadIndexSettings(state));
    EXPECT_FALSE(state.FullRebuild);
}

}  // namespace
