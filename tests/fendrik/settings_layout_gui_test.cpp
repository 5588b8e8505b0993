// The settings dialog's form with real widgets: every control of the form's table in its
// place with its caption, nothing cut off or overlapping in the desktop's font, the state at
// creation, and the navigation between the three pages.
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QTreeWidget>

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

// A progress line longer than the dialog's status bar is cut in its path: the time and
// the counter at its start and the document's name at its end stay in view, and the tool
// tip holds it whole.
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
    EXPECT_TRUE(shown.startsWith("2026-03-02 09:05:10  Create index... (12/340)   "))
        << shown.toStdString();
    EXPECT_TRUE(shown.endsWith("/annual-report.docx")) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QChar(0x2026)));  // the ellipsis where it was cut
    EXPECT_LE(bar->fontMetrics().horizontalAdvance(shown), bar->width() - 16);
    EXPECT_EQ(bar->toolTip(), line);
    EXPECT_EQ(bar->currentMessage(), line);
    set.hide();
}

// A progress line too long for the bar loses the start of its path, so that the time,
// the counter and the end of the document's name stay in view; any other line too long
// is cut in the middle. Widths are counted in characters of a fixed-pitch font.
TEST(ElidingStatusBarText, CutsTheProgressLinesPathAndTheMiddleOfOtherLines) {
    ElidingStatusBar bar;
    bar.setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    const QFontMetricsF metrics(bar.font());
    const qreal column = metrics.horizontalAdvance(u'x');
    ASSERT_EQ(metrics.horizontalAdvance(QChar(0x2026)), column);  // the ellipsis as well

    const QString progress =
        "2026-12-12 18:42:47  Create index... (23/739)   "
        "/home/ann/shared/a-rather-long-document-with-long-file-name-0529.txt";
    const QString shortProgress = "2026-12-12 18:42:47  Create index... (1/3)   /d/a.txt";
    const QString refused = "2026-12-12 18:42:47  Index update is already running.";
    struct Case {
        QString line;
        int columns;
        QString shown;
    };
    const Case cases[] = {
        {progress, 116, progress},
        {progress, 115,
         "2026-12-12 18:42:47  Create index... (23/739)   "
         "\u2026ome/ann/shared/a-rather-long-document-with-long-file-name-0529.txt"},
        {progress, 80,
         "2026-12-12 18:42:47  Create index... (23/739)   \u2026nt-with-long-file-name-0529.txt"},
        {progress, 57, "2026-12-12 18:42:47  Create index... (23/739)   \u20260529.txt"},
        {shortProgress, 60, shortProgress},
        {refused, 53, refused},
        {refused, 30, "2026-12-12 18:\u2026ready running."},
        // No room for the path: cut as any other line.
        {progress, 48, "2026-12-12 18:42:47  Cr\u2026long-file-name-0529.txt"},
    };
    for (const Case& c : cases) {
        // The text runs from 15 pixels in to the last pixel but one, as QStatusBar's does;
        // half a character more than the columns leaves no room for another.
        bar.resize(16 + qRound(column * (c.columns + 0.5)), 23);
        bar.showMessage(c.line);
        EXPECT_EQ(bar.ShownText().toStdString(), c.shown.toStdString()) << c.columns;
        EXPECT_EQ(bar.toolTip(), c.line);
        EXPECT_EQ(bar.currentMessage(), c.line);
    }
}

}  // namespace
