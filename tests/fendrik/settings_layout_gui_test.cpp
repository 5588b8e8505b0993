// The settings dialog's form with real widgets: every control of the form's table in its
// place with its caption, nothing cut off or overlapping in the desktop's font, the state at
// creation, and the navigation between the three pages.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QTreeWidget>
#include <iterator>
#include <variant>

#include "fendrik/forms/eliding_status_bar.h"
#include "fendrik/forms/unitset_layout.h"
#include "tests/fendrik/settings_dialog_fixture.h"

namespace {

QString Caption(const QWidget* control) {
    if (const auto* label = qobject_cast<const QLabel*>(control)) return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
    if (const auto* edit = qobject_cast<const QLineEdit*>(control)) return edit->text();
    if (const auto* group = qobject_cast<const QGroupBox*>(control)) return group->title();
    if (const auto* list = qobject_cast<const QTreeWidget*>(control))
        return list->headerItem()->text(0);
    return {};
}

// The form's description written out on its own, in the order of making and of the tab
// key: the table the dialog is built from must say exactly this, so that a slip in the
// table is caught and not merely built and checked against itself.
struct DescribedControl {
    const char* name;
    const char* container;
    QRect place;
    QString caption;
};

const DescribedControl kDescribedForm[] = {
    {"ListView1", "", {0, 0, 110, 274}, ""},
    {"Panel1", "", {0, 274, 584, 45}, ""},
    {"Button1", "Panel1", {40, 10, 80, 30}, "OK"},
    {"Button2", "Panel1", {472, 10, 80, 30}, "CANCEL"},
    {"Button5", "Panel1", {139, 10, 201, 30}, "Update Index Just Now"},
    {"StatusBar1", "", {0, 319, 584, 23}, ""},
    {"Panel2", "", {110, 0, 474, 274}, ""},
    {"Label1", "Panel2", {15, 15, 96, 16}, "Search File Type"},
    {"Label2", "Panel2", {45, 195, 37, 16}, "Other:"},
    {"Label3", "Panel2", {88, 215, 347, 16},
     QString("Separate by ':' mark. For example: [ .log ] [ .h : .cpp : .c ]") + QChar(0x3000)},
    {"CheckBox1", "Panel2", {40, 110, 201, 17}, ".doc (Microsoft Word)  "},
    {"CheckBox2", "Panel2", {40, 133, 193, 17}, ".xls (Microsoft Excel)"},
    {"CheckBox3", "Panel2", {40, 160, 201, 17}, ".ppt (Microsoft ppt)"},
    {"CheckBox4", "Panel2", {265, 133, 161, 17}, ".pdf (PDF file)"},
    {"CheckBox5", "Panel2", {265, 35, 153, 17}, ".html/.htm (HTML file)"},
    {"CheckBox6", "Panel2", {265, 58, 153, 17}, ".rtf (Rich Text)"},
    {"CheckBox7", "Panel2", {265, 85, 153, 17}, ".txt (Text file)"},
    {"CheckBox8", "Panel2", {265, 110, 169, 17}, ".eml (Outlook File)"},
    {"Edit1", "Panel2", {88, 190, 233, 24}, ""},
    {"CheckBox12", "Panel2", {48, 245, 161, 17}, "Rebuild Index"},
    {"CheckBox14", "Panel2", {40, 35, 201, 17}, ".docx/.docm (Microsoft Word)  "},
    {"CheckBox15", "Panel2", {40, 60, 193, 17}, ".xlsx/.xlsm (Microsoft Excel)"},
    {"CheckBox16", "Panel2", {40, 83, 201, 17}, ".pptx/.pptm (Microsoft ppt)"},
    {"Panel3", "", {110, 0, 474, 274}, ""},
    {"Label4", "Panel3", {30, 10, 106, 16}, "< Search Folder >"},
    {"Label8", "Panel3", {30, 170, 160, 16}, "< Not search files / folder >"},
    {"Label10", "Panel3", {50, 150, 258, 16}, "The following files and folders do not search."},
    {"ListView2", "Panel3", {30, 25, 321, 120}, "Folder"},
    {"Button3", "Panel3", {362, 34, 90, 25}, "ADD"},
    {"Button4", "Panel3", {365, 65, 90, 25}, "DELETE"},
    {"ListView3", "Panel3", {30, 190, 321, 80}, "File/Folder"},
    {"Button6", "Panel3", {365, 190, 90, 25}, "ADD File"},
    {"Button7", "Panel3", {365, 240, 90, 25}, "DELETE"},
    {"Button8", "Panel3", {365, 215, 90, 25}, "ADD Folder"},
    {"Panel4", "", {110, 0, 474, 274}, ""},
    {"GroupBox1", "Panel4", {15, 21, 433, 179}, ""},
    {"Label5", "GroupBox1", {100, 55, 6, 16}, "s"},
    {"Label6", "GroupBox1", {100, 115, 5, 16}, ":"},
    {"RadioButton1", "GroupBox1", {30, 25, 353, 17},
     "Index auto update after Fendrik startup + x minutes."},
    {"RadioButton2", "GroupBox1", {30, 85, 353, 17}, "Index auto update at yy:zz every day"},
    {"RadioButton3", "GroupBox1", {30, 146, 289, 17}, "Index does not auto update."},
    {"Edit2", "GroupBox1", {55, 50, 40, 24}, ""},
    {"Edit3", "GroupBox1", {55, 110, 40, 24}, ""},
    {"Edit4", "GroupBox1", {120, 110, 40, 24}, ""},
    {"CheckBox11", "Panel4", {29, 210, 265, 17}, "Auto start after windows start up"},
    {"CheckBox13", "Panel4", {29, 235, 255, 23}, "Stay on windows task tray"},
};

TEST(SettingsControlTable, SaysWhatTheFormDescriptionSays) {
    const std::vector<SettingsControl>& table = SettingsControls();
    // The name of the row whose control is row's container; empty for the dialog.
    const auto containerName = [&](const SettingsControl& row) -> QString {
        if (std::holds_alternative<std::monostate>(row.container)) return {};
        for (const SettingsControl& other : table)
            if (other.control == row.container) return other.name;
        return "(none)";
    };
    ASSERT_EQ(table.size(), std::size(kDescribedForm));
    for (std::size_t i = 0; i < table.size(); ++i) {
        const DescribedControl& described = kDescribedForm[i];
        SCOPED_TRACE(described.name);
        EXPECT_STREQ(table[i].name, described.name);
        EXPECT_EQ(containerName(table[i]), described.container);
        EXPECT_EQ(table[i].place, described.place);
        EXPECT_EQ(table[i].caption, described.caption);
    }
}

TEST_F(SettingsDialogTest, EveryControlStandsInItsPlaceWithItsCaption) {
    for (const SettingsControl& row : SettingsControls()) {
        SCOPED_TRACE(row.name);
        QWidget* control = ControlOf(set, row.control);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->parentWidget(), ControlOf(set, row.container));
        EXPECT_EQ(control->pos(), row.place.topLeft());
        EXPECT_EQ(control->height(), row.place.height());
        // A caption that does not fit the desktop's font widens its control, never narrows it.
        EXPECT_GE(control->width(), row.place.width());
        if (!row.caption.isEmpty() && !qobject_cast<QTreeWidget*>(control)) {
            EXPECT_GE(control->width(), control->sizeHint().width());
        }
        EXPECT_EQ(Caption(control), row.caption);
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

// A progress line longer than the status bar is cut in the middle: the time at its start
// and the document's name at its end stay in view, and the tool tip holds it whole.
TEST_F(SettingsDialogTest, StatusBarShowsTheStartAndTheEndOfALongLine) {
    set.show();
    auto* bar = qobject_cast<ElidingStatusBar*>(set.StatusBar1);
    ASSERT_NE(bar, nullptr);
    const QString fits = "2026-03-02 09:05:10  Creating search file list...";
    bar->showMessage(fits);
    EXPECT_EQ(bar->ShownText(), fits);
    EXPECT_EQ(bar->toolTip(), fits);

    const QString line = "2026-03-02 09:05:10  Create index... (12/340)   /home/ann/" +
                         QString("projects/archive/").repeated(8) + "annual-report.docx";
    bar->showMessage(line);
    const QString shown = bar->ShownText();
    EXPECT_TRUE(shown.startsWith("2026-03-02 09:05:10  Create index")) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith("/annual-report.docx")) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QChar(0x2026)));  // the ellipsis where it was cut
    EXPECT_LE(bar->fontMetrics().horizontalAdvance(shown), bar->width() - 16);
    EXPECT_EQ(bar->toolTip(), line);
    EXPECT_EQ(bar->currentMessage(), line);
    set.hide();
}

}  // namespace
