// The "Search Folder" page of the settings dialog: the search-folder list and the list
// of excluded files and folders, with ADD through the platform's choosers, DELETE of the
// selected entry, and the order the lists keep after each ADD.
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTreeWidget>

#include "fendrik/core/entry_lists.h"
#include "fendrik/forms/fendrik_application.h"
#include "fendrik/forms/unitset.h"

namespace {

// A list entry that sorts by the lists' own order rather than Qt's locale-aware one.
class EntryItem : public QTreeWidgetItem {
public:
    explicit EntryItem(const QString& caption) : QTreeWidgetItem(QStringList{caption}) {}
    bool operator<(const QTreeWidgetItem& other) const override {
        return CompareEntries(text(0), other.text(0)) < 0;
    }
};

// Qt's sort is stable, so equal entries keep their places; the selection stays on its item.
void SortEntries(QTreeWidget* list) { list->sortItems(0, Qt::AscendingOrder); }

}  // namespace

QStringList TFormSet::Entries(const QTreeWidget* list) const {
    QStringList entries;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        entries.append(list->topLevelItem(i)->text(0));
    return entries;
}

void TFormSet::SetEntries(QTreeWidget* list, const QStringList& entries) {
    list->clear();
    for (const QString& entry : entries) list->addTopLevelItem(new EntryItem(entry));
}

void TFormSet::AddEntry(QTreeWidget* list, const QString& entry) {
    if (!FitsOnOneLine(entry)) {
        // quorvel.ini holds one entry per line: such a path would come back as two.
        ShowErrorBox(QString("A path with a line break cannot be added:\n%1").arg(entry));
        return;
    }
    list->addTopLevelItem(new EntryItem(entry));
}

QString TFormSet::ChooserFolder() const {
    return lastChoiceFolder_.isEmpty() ? QDir::homePath() : lastChoiceFolder_;
}

void TFormSet::AddFolderEntry(QTreeWidget* list) {
    const QString chosen = ChooseFolder(this, ChooserFolder());
    // A folder is chosen among the folders of its parent.
    if (!chosen.isEmpty()) lastChoiceFolder_ = QFileInfo(QDir::cleanPath(chosen)).absolutePath();
    const QString entry = EntryForChosenFolder(chosen);
    if (!entry.isEmpty()) AddEntry(list, entry);
    SortEntries(list);
}

void TFormSet::DeleteSelectedEntry(QTreeWidget* list, QPushButton* deleteButton) {
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    if (selected.isEmpty()) return;
    delete selected.first();
    // Whatever the view selects after the removal, the button follows it.
    deleteButton->setEnabled(!list->selectedItems().isEmpty());
}

void TFormSet::Button3Click() { AddFolderEntry(ListView2); }

void TFormSet::Button8Click() { AddFolderEntry(ListView3); }

void TFormSet::Button6Click() {
    const std::optional<QString> name = ChooseFile(this, ChooserFolder());
    if (!name) return;
    if (!name->isEmpty()) {
        lastChoiceFolder_ = QFileInfo(*name).absolutePath();
        AddEntry(ListView3, *name);
    }
    SortEntries(ListView3);
}

void TFormSet::Button4Click() { DeleteSelectedEntry(ListView2, Button4); }

void TFormSet::Button7Click() { DeleteSelectedEntry(ListView3, Button7); }

void TFormSet::ListView2SelectItem(bool selected) { Button4->setEnabled(selected); }

void TFormSet::ListView3SelectItem(bool selected) { Button7->setEnabled(selected); }
