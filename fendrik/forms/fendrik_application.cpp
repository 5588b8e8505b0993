#include "fendrik/forms/fendrik_application.h"

#include <QMessageBox>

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
    QMessageBox::critical(nullptr, ApplicationTitle(), message);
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
