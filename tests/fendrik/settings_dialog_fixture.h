// A settings dialog on a temporary program folder, with the error box and the
// platform's choosers replaced: messages are recorded, and each chooser answers from
// a queue the test fills (an empty folder text or no file stands for a cancel).
#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QStringList>
#include <QTreeWidget>
#include <deque>
#include <optional>

#include "fendrik/forms/fendrik_application.h"
#include "fendrik/forms/unitset.h"
#include "tests/support/test_files.h"

class SettingsDialogTest : public ::testing::Test {
protected:
    SettingsDialogTest() {
        ErrorBoxSeam() = [this](const QString& message) { errors.append(message); };
        set.ProgramFolder = folder.path();
        set.ChooseFolder = [this](QWidget*, const QString& startFolder) {
            chooserStarts.append(startFolder);
            const QString answer = folderAnswers.empty() ? QString() : folderAnswers.front();
            if (!folderAnswers.empty()) folderAnswers.pop_front();
            return answer;
        };
        set.ChooseFile = [this](QWidget*, const QString& startFolder) {
            chooserStarts.append(startFolder);
            std::optional<QString> answer;
            if (!fileAnswers.empty()) {
                answer = fileAnswers.front();
                fileAnswers.pop_front();
            }
            return answer;
        };
    }
    ~SettingsDialogTest() override { ErrorBoxSeam() = nullptr; }

    // Shows the dialog (running FormShow) and hides it again, as a closed dialog is.
    void ShowAndClose() {
        set.show();
        set.hide();
    }

    // Presses OK as the user does: the handler runs and the dialog closes.
    void PressOk() { set.Button1->click(); }

    QByteArray QuorvelIni() const { return folder.read("filter/quorvel.ini"); }

    static QStringList Captions(const QTreeWidget* list) {
        QStringList captions;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            captions.append(list->topLevelItem(i)->text(0));
        }
        return captions;
    }

    testing_support::TempProgramFolder folder;
    TFormSet set;
    QStringList errors;
    std::deque<QString> folderAnswers;
    std::deque<std::optional<QString>> fileAnswers;
    QStringList chooserStarts;  // the folder each chooser opened in, in order
};

// The file as OK writes it with nothing chosen but the given [FileType] lines.
inline QByteArray QuorvelIniWithTypes(const QByteArray& typeLines) {
    return "[Common]\r\nReindex=update\r\n\r\n[FileType]\r\n" + typeLines +
           "\r\n[SearchDir]\r\n\r\n[ExtraDir]\r\n";
}
