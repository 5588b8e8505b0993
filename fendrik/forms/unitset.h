// The settings dialog (module Unitset): file types, search folders and exclusions for
// the index builder, the update schedule, autostart and the tray. Each showing loads
// quorvel.ini and fendrik.ini into the controls; OK writes both files back. It also
// hosts the update watcher's timer, status bar and "Update Index Just Now" button, which
// the index update control drives. Controls carry the names the other forms use.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

#include "fendrik/core/quorvel_ini.h"

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTimer;
class QTreeWidget;

class TFormSet : public QDialog {
    Q_OBJECT

public:
    explicit TFormSet(QWidget* parent = nullptr);
    ~TFormSet() override;

    // The update watcher's timer; Tag counts its ticks as the watcher needs.
    QTimer* Timer1 = nullptr;
    int Timer1Tag = 5;

    QListWidget* ListView1 = nullptr;  // navigation list
    QFrame* Panel1 = nullptr;          // button bar
    QPushButton* Button1 = nullptr;    // OK
    QPushButton* Button2 = nullptr;    // CANCEL
    QPushButton* Button5 = nullptr;    // Update Index Just Now
    QStatusBar* StatusBar1 = nullptr;

    // Page "Search File Type".
    QFrame* Panel2 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QCheckBox* CheckBox3 = nullptr;
    QCheckBox* CheckBox4 = nullptr;
    QCheckBox* CheckBox5 = nullptr;
    QCheckBox* CheckBox6 = nullptr;
    QCheckBox* CheckBox7 = nullptr;
    QCheckBox* CheckBox8 = nullptr;
    QLineEdit* Edit1 = nullptr;       // the Other box
    QCheckBox* CheckBox12 = nullptr;  // Rebuild Index
    QCheckBox* CheckBox14 = nullptr;
    QCheckBox* CheckBox15 = nullptr;
    QCheckBox* CheckBox16 = nullptr;

    // Page "Search Folder".
    QFrame* Panel3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label10 = nullptr;
    QTreeWidget* ListView2 = nullptr;  // search folders
    QPushButton* Button3 = nullptr;
    QPushButton* Button4 = nullptr;
    QTreeWidget* ListView3 = nullptr;  // excluded files and folders
    QPushButton* Button6 = nullptr;
    QPushButton* Button7 = nullptr;
    QPushButton* Button8 = nullptr;

    // Page "Schedule".
    QFrame* Panel4 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QRadioButton* RadioButton1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QRadioButton* RadioButton3 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QLineEdit* Edit4 = nullptr;
    QCheckBox* CheckBox11 = nullptr;  // autostart
    QCheckBox* CheckBox13 = nullptr;  // stay in the tray

    // The folder holding fendrik.ini and filter/, with a trailing "/": FormHide's
    // program folder (or the executable's when there is no FormHide).
    QString ProgramFolder;

    // Seams for the platform's choosers, replaced by tests (errors go to the
    // application's error box, which has a seam of its own). Each opens in startFolder.
    // ChooseFolder returns the chosen folder or an empty text on cancel; ChooseFile
    // returns nothing on cancel.
    std::function<QString(QWidget* owner, const QString& startFolder)> ChooseFolder;
    std::function<std::optional<QString>(QWidget* owner, const QString& startFolder)> ChooseFile;

    void FormCreate();
    void FormShow();
    void ListView1SelectItem();
    void Button1Click();
    void Edit1Exit();
    void Edit2Exit(QLineEdit* sender);

    // The index update control's part of the dialog (defined with that control).
    void Button5Click();
    void Timer1Timer();

    // The lists of the "Search Folder" page.
    void Button3Click();
    void Button4Click();
    void Button6Click();
    void Button7Click();
    void Button8Click();
    void ListView2SelectItem(bool selected);
    void ListView3SelectItem(bool selected);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::array<QCheckBox*, kFileTypeBoxCount> FileTypeBoxes() const;
    QStringList Entries(const QTreeWidget* list) const;
    void SetEntries(QTreeWidget* list, const QStringList& entries);
    void AddFolderEntry(QTreeWidget* list);
    void AddEntry(QTreeWidget* list, const QString& entry);
    void DeleteSelectedEntry(QTreeWidget* list, QPushButton* deleteButton);
    // Where the next chooser opens: the user's home folder until a choice is made, then
    // the folder in which the last choice was made.
    QString ChooserFolder() const;

    QString lastChoiceFolder_;
};
