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

#include "fendrik/forms/eliding_status_bar.h"
#include "fendrik/forms/fendrik_application.h"
#include "fendrik/forms/unithide.h"
#include "platform/paths.h"

namespace {

// The pages' and the button bar's colour: the scroll-bar grey of the classic desktop.
const QColor kPageColour(200, 200, 200);

QFrame* MakePanel(QWidget* parent, const QRect& place) {
    auto* panel = new QFrame(parent);
    panel->setGeometry(place);
    panel->setFrameShape(QFrame::NoFrame);
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, kPageColour);
    panel->setPalette(palette);
    return panel;
}

QLabel* MakeLabel(QWidget* parent, const QString& caption, const QRect& place) {
    auto* label = new QLabel(caption, parent);
    label->setGeometry(place);
    return label;
}

QCheckBox* MakeCheckBox(QWidget* parent, const QString& caption, const QRect& place) {
    auto* box = new QCheckBox(caption, parent);
    box->setGeometry(place);
    return box;
}

QPushButton* MakeButton(QWidget* parent, const QString& caption, const QRect& place) {
    auto* button = new QPushButton(caption, parent);
    button->setGeometry(place);
    button->setAutoDefault(false);
    return button;
}

QLineEdit* MakeEdit(QWidget* parent, const QRect& place) {
    auto* edit = new QLineEdit(parent);
    edit->setGeometry(place);
    // No length limit: Qt's default of 32767 characters would silently cut a long Other
    // box loaded from quorvel.ini, and OK would then drop the extensions past the cut.
    edit->setMaxLength(std::numeric_limits<int>::max());
    return edit;
}

// A caption wider in the desktop's font than the place it was given gets more room
// rather than being cut.
void WidenToFit(QWidget* control) {
    const int needed = control->sizeHint().width();
    if (needed > control->width()) control->resize(needed, control->height());
}

QTreeWidget* MakeEntryList(QWidget* parent, const QString& column, const QRect& place) {
    auto* list = new QTreeWidget(parent);
    list->setGeometry(place);
    list->setColumnCount(1);
    list->setHeaderLabels({column});
    list->setColumnWidth(0, 315);
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSortingEnabled(false);
    return list;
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

    ListView1 = new QListWidget(this);
    ListView1->setGeometry(0, 0, 110, 274);
    ListView1->setFrameShape(QFrame::NoFrame);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // "Search File Type" only just fits the narrow list: show it whole, without a scroll bar.
    ListView1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListView1->setTextElideMode(Qt::ElideNone);

    Panel1 = MakePanel(this, {0, 274, 584, 45});
    Button1 = MakeButton(Panel1, "OK", {40, 10, 80, 30});
    Button2 = MakeButton(Panel1, "CANCEL", {472, 10, 80, 30});
    Button5 = MakeButton(Panel1, "Update Index Just Now", {139, 10, 201, 30});

    StatusBar1 = new ElidingStatusBar(this);
    StatusBar1->setGeometry(0, 319, 584, 23);
    StatusBar1->setSizeGripEnabled(false);

    const QRect page(110, 0, 474, 274);
    Panel2 = MakePanel(this, page);
    Label1 = MakeLabel(Panel2, "Search File Type", {15, 15, 96, 16});
    Label2 = MakeLabel(Panel2, "Other:", {45, 195, 37, 16});
    Label3 = MakeLabel(
        Panel2,
        QString("Separate by ':' mark. For example: [ .log ] [ .h : .cpp : .c ]") + QChar(0x3000),
        {88, 215, 347, 16});
    CheckBox1 = MakeCheckBox(Panel2, ".doc (Microsoft Word)  ", {40, 110, 201, 17});
    CheckBox2 = MakeCheckBox(Panel2, ".xls (Microsoft Excel)", {40, 133, 193, 17});
    CheckBox3 = MakeCheckBox(Panel2, ".ppt (Microsoft ppt)", {40, 160, 201, 17});
    CheckBox4 = MakeCheckBox(Panel2, ".pdf (PDF file)", {265, 133, 161, 17});
    CheckBox5 = MakeCheckBox(Panel2, ".html/.htm (HTML file)", {265, 35, 153, 17});
    CheckBox6 = MakeCheckBox(Panel2, ".rtf (Rich Text)", {265, 58, 153, 17});
    CheckBox7 = MakeCheckBox(Panel2, ".txt (Text file)", {265, 85, 153, 17});
    CheckBox8 = MakeCheckBox(Panel2, ".eml (Outlook File)", {265, 110, 169, 17});
    Edit1 = MakeEdit(Panel2, {88, 190, 233, 24});
    CheckBox12 = MakeCheckBox(Panel2, "Rebuild Index", {48, 245, 161, 17});
    CheckBox14 = MakeCheckBox(Panel2, ".docx/.docm (Microsoft Word)  ", {40, 35, 201, 17});
    CheckBox15 = MakeCheckBox(Panel2, ".xlsx/.xlsm (Microsoft Excel)", {40, 60, 193, 17});
    CheckBox16 = MakeCheckBox(Panel2, ".pptx/.pptm (Microsoft ppt)", {40, 83, 201, 17});

    Panel3 = MakePanel(this, page);
    Label4 = MakeLabel(Panel3, "< Search Folder >", {30, 10, 106, 16});
    Label8 = MakeLabel(Panel3, "< Not search files / folder >", {30, 170, 160, 16});
    Label10 =
        MakeLabel(Panel3, "The following files and folders do not search.", {50, 150, 258, 16});
    ListView2 = MakeEntryList(Panel3, "Folder", {30, 25, 321, 120});
    Button3 = MakeButton(Panel3, "ADD", {362, 34, 90, 25});
    Button4 = MakeButton(Panel3, "DELETE", {365, 65, 90, 25});
    Button4->setEnabled(false);
    ListView3 = MakeEntryList(Panel3, "File/Folder", {30, 190, 321, 80});
    Button6 = MakeButton(Panel3, "ADD File", {365, 190, 90, 25});
    Button7 = MakeButton(Panel3, "DELETE", {365, 240, 90, 25});
    Button7->setEnabled(false);
    Button8 = MakeButton(Panel3, "ADD Folder", {365, 215, 90, 25});

    Panel4 = MakePanel(this, page);
    GroupBox1 = new QGroupBox(Panel4);
    GroupBox1->setGeometry(15, 21, 433, 179);
    Label5 = MakeLabel(GroupBox1, "s", {100, 55, 6, 16});
    Label6 = MakeLabel(GroupBox1, ":", {100, 115, 5, 16});
    RadioButton1 =
        new QRadioButton("Index auto update after Fendrik startup + x minutes.", GroupBox1);
    RadioButton1->setGeometry(30, 25, 353, 17);
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton("Index auto update at yy:zz every day", GroupBox1);
    RadioButton2->setGeometry(30, 85, 353, 17);
    RadioButton3 = new QRadioButton("Index does not auto update.", GroupBox1);
    RadioButton3->setGeometry(30, 146, 289, 17);
    Edit2 = MakeEdit(GroupBox1, {55, 50, 40, 24});
    Edit3 = MakeEdit(GroupBox1, {55, 110, 40, 24});
    Edit4 = MakeEdit(GroupBox1, {120, 110, 40, 24});
    CheckBox11 = MakeCheckBox(Panel4, "Auto start after windows start up", {29, 210, 265, 17});
    CheckBox13 = MakeCheckBox(Panel4, "Stay on windows task tray", {29, 235, 255, 23});

    for (QWidget* control : findChildren<QWidget*>()) {
        if (qobject_cast<QLabel*>(control) || qobject_cast<QAbstractButton*>(control)) {
            WidenToFit(control);
        }
    }

    ProgramFolder = FormHide != nullptr ? FormHide->ProgramFolder : platform::ExecutableFolder();
    ChooseFolder = [](QWidget* owner, const QString& startFolder) {
        return QFileDialog::getExistingDirectory(owner, "Select Folder", startFolder);
    };
    ChooseFile = [](QWidget* owner, const QString& startFolder) -> std::optional<QString> {
        const QString name = QFileDialog::getOpenFileName(owner, QString(), startFolder);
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
