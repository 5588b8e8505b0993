// Builds the settings dialog's controls at their places, wires their handlers and
// switches between its three pages. Loading and saving the settings files is in
// unitset_settings.cpp, the lists of the "Search Folder" page in unitset_lists.cpp.
#include "fendrik/forms/unitset.h"

#include <QCheckBox>
#include <QEvent>
#include <QFileDialog>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QStatusBar>
#include <QTimer>
#include <QTreeWidget>
#include <limits>
#include <type_traits>
#include <variant>

#include "fendrik/forms/eliding_status_bar.h"
#include "fendrik/forms/fendrik_application.h"
#include "fendrik/forms/modal_dialog.h"
#include "fendrik/forms/unithide.h"
#include "fendrik/forms/unitset_layout.h"
#include "platform/paths.h"

namespace {

// The pages' and the button bar's colour: the scroll-bar grey of the classic desktop.
const QColor kPageColour(200, 200, 200);

// Each kind of control as the dialog makes it, from its row of the table.
void Make(QFrame*& panel, QWidget* parent, const SettingsControl& row) {
    panel = new QFrame(parent);
    panel->setGeometry(row.place);
    panel->setFrameShape(QFrame::NoFrame);
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, kPageColour);
    panel->setPalette(palette);
}

// Labels, check boxes, radio buttons, group boxes and buttons: a caption and a place.
template <typename Control>
void Make(Control*& control, QWidget* parent, const SettingsControl& row) {
    control = new Control(row.caption, parent);
    control->setGeometry(row.place);
    if constexpr (std::is_same_v<Control, QPushButton>) control->setAutoDefault(false);
}

void Make(QLineEdit*& edit, QWidget* parent, const SettingsControl& row) {
    edit = new QLineEdit(parent);
    edit->setGeometry(row.place);
    // No length limit: Qt's default of 32767 characters would silently cut a long Other
    // box loaded from quorvel.ini, and OK would then drop the extensions past the cut.
    edit->setMaxLength(std::numeric_limits<int>::max());
}

// The navigation list.
void Make(QListWidget*& list, QWidget* parent, const SettingsControl& row) {
    list = new QListWidget(parent);
    list->setGeometry(row.place);
    list->setFrameShape(QFrame::NoFrame);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // "Search File Type" only just fits the narrow list: show it whole, without a scroll bar.
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setTextElideMode(Qt::ElideNone);
}

// A list of entries, its caption the column's header.
void Make(QTreeWidget*& list, QWidget* parent, const SettingsControl& row) {
    list = new QTreeWidget(parent);
    list->setGeometry(row.place);
    list->setColumnCount(1);
    list->setHeaderLabels({row.caption});
    list->setColumnWidth(0, 315);
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSortingEnabled(false);
}

void Make(QStatusBar*& bar, QWidget* parent, const SettingsControl& row) {
    bar = new ElidingStatusBar(parent);
    bar->setGeometry(row.place);
    bar->setSizeGripEnabled(false);
}

// A caption wider in the desktop's font than the place it was given gets more room
// rather than being cut.
void WidenToFit(QWidget* control) {
    const int needed = control->sizeHint().width();
    if (needed > control->width()) control->resize(needed, control->height());
}

// Reports each selection change of list as Qt groups them: first the item that lost
// the selection, then the one that gained it.
void ConnectSelection(QTreeWidget* list, std::function<void(bool selected)> handler) {
    QObject::connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, list,
                     [handler](const QItemSelection& selected, const QItemSelection& deselected) {
                         if (!deselected.isEmpty()) handler(false);
                         if (!selected.isEmpty()) handler(true);
                     });
}

}  // namespace

TFormSet::TFormSet(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Setting");
    setFixedSize(584, 342);
    QFont formFont = font();
    formFont.setPixelSize(13);
    setFont(formFont);

    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);

    for (const SettingsControl& row : SettingsControls()) {
        QWidget* container = ControlOf(*this, row.container);
        std::visit(
            [&](auto member) {
                if constexpr (!std::is_same_v<decltype(member), std::monostate>)
                    Make(this->*member, container, row);
            },
            row.control);
    }
    Button4->setEnabled(false);
    Button7->setEnabled(false);
    RadioButton1->setChecked(true);

    for (QWidget* control : findChildren<QWidget*>()) {
        if (qobject_cast<QLabel*>(control) || qobject_cast<QAbstractButton*>(control)) {
            WidenToFit(control);
        }
    }

    ProgramFolder = FormHide != nullptr ? FormHide->ProgramFolder : platform::ExecutableFolder();
    // The choosers are modal to the dialog that opens them, as the dialog is to the search
    // window (modal_dialog.h).
    ChooseFolder = [](QWidget* owner, const QString& startFolder) {
        QFileDialog dialog(owner, "Select Folder", startFolder);
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        if (ExecModalToParent(dialog) != QDialog::Accepted) return QString();
        return dialog.selectedFiles().value(0);
    };
    ChooseFile = [](QWidget* owner, const QString& startFolder) -> std::optional<QString> {
        QFileDialog dialog(owner, QString(), startFolder);
        dialog.setFileMode(QFileDialog::ExistingFile);
        if (ExecModalToParent(dialog) != QDialog::Accepted) return std::nullopt;
        const QString name = dialog.selectedFiles().value(0);
        if (name.isEmpty()) return std::nullopt;
        return name;
    };

    // OK closes the dialog even when saving fails part way.
    connect(Button1, &QPushButton::clicked, this, [this] {
        RunGuarded([this] { Button1Click(); });
        accept();
    });
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    connect(Button5, &QPushButton::clicked, this,
            [this] { RunGuarded([this] { Button5Click(); }); });
    connect(Timer1, &QTimer::timeout, this, &TFormSet::Timer1Timer);
    connect(ListView1, &QListWidget::itemSelectionChanged, this, &TFormSet::ListView1SelectItem);
    connect(Button3, &QPushButton::clicked, this, &TFormSet::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TFormSet::Button4Click);
    connect(Button6, &QPushButton::clicked, this, &TFormSet::Button6Click);
    connect(Button7, &QPushButton::clicked, this, &TFormSet::Button7Click);
    connect(Button8, &QPushButton::clicked, this, &TFormSet::Button8Click);
    ConnectSelection(ListView2, [this](bool selected) { ListView2SelectItem(selected); });
    ConnectSelection(ListView3, [this](bool selected) { ListView3SelectItem(selected); });
    for (QLineEdit* edit : {Edit1, Edit2, Edit3, Edit4}) edit->installEventFilter(this);

    FormCreate();
}

TFormSet::~TFormSet() = default;

void TFormSet::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only a showing by the program loads the files; the window system's show events
    // (restoring the minimised dialog) must not throw away what the user is editing.
    if (!event->spontaneous()) FormShow();
}

void TFormSet::FormCreate() {
    ListView1->clear();
    for (const char* caption : {"", "Search File Type", "", "Search Folder", "", "Schedule"}) {
        ListView1->addItem(caption);
    }
}

void TFormSet::ListView1SelectItem() {
    const QList<QListWidgetItem*> selected = ListView1->selectedItems();
    if (selected.isEmpty()) return;
    const int index = ListView1->row(selected.first());
    if (index != 1 && index != 3 && index != 5) return;
    Panel2->setVisible(index == 1);
    Panel3->setVisible(index == 3);
    Panel4->setVisible(index == 5);
}

bool TFormSet::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        // Leaving the box for another control; switching to another window is no exit.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            if (watched == Edit1) Edit1Exit();
            if (watched == Edit2 || watched == Edit3 || watched == Edit4) {
                Edit2Exit(static_cast<QLineEdit*>(watched));
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}
