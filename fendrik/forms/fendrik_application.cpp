#include "fendrik/forms/fendrik_application.h"

#include <QMessageBox>

#include "fendrik/forms/modal_dialog.h"
#include "fendrik/forms/unithide.h"
#include "fendrik/forms/unitmain.h"

std::function<void(const QString& message)>& ErrorBoxSeam() {
    static std::function<void(const QString&)> seam;
    return seam;
}

QString ApplicationTitle() { return QStringLiteral("Fendrik"); }

void ShowErrorBox(const QString& message) {
    if (ErrorBoxSeam()) {
        ErrorBoxSeam()(message);
        return;
    }
    // The box belongs to the dialog on top when one is open, else to the search window
    // (also a hidden one), and is modal to that window alone (modal_dialog.h): it blocks
    // the program's windows, but not the tray icon's, which must still bring them back.
    QWidget* owner = QApplication::activeModalWidget();
    if (owner == nullptr) owner = FormMain;
    QMessageBox box(QMessageBox::Critical, ApplicationTitle(), message, QMessageBox::Ok, owner);
    ExecModalToParent(box);
}

QString CurrentExceptionMessage() {
    try {
        throw;
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return QString();
    }
}

void ShowCurrentException() { ShowErrorBox(CurrentExceptionMessage()); }

QString CannotCreateFileMessage(const QString& path) {
    return QStringLiteral("Cannot create file \"%1\".").arg(path);
}

FendrikApplication::FendrikApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool FendrikApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ShowCurrentException();
        return false;
    }
}
