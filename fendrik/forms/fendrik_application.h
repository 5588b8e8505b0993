// The application object of the search program and its error box. An exception that
// escapes an event handler is caught where Qt delivers the event and shown in the
// error box (the application's title as caption, an error icon); the program goes on,
// as the forms expect. Tests replace the box through ErrorBoxSeam() to record messages.
#pragma once

#include <QApplication>
#include <QString>
#include <exception>
#include <functional>

// The application's title, "Fendrik": the caption of the error box.
QString ApplicationTitle();

// Shows message in the error box, or hands it to the seam when one is set.
void ShowErrorBox(const QString& message);

// Replaces the error box (an empty function restores the real one).
std::function<void(const QString& message)>& ErrorBoxSeam();

// The message of the exception in flight (call it from a catch block); empty for
// anything that is not a std::exception.
QString CurrentExceptionMessage();

// Shows CurrentExceptionMessage() in the error box.
void ShowCurrentException();

// What the user is told when a page file (or any file the program writes whole) cannot
// be created: the same words wherever it happens.
QString CannotCreateFileMessage(const QString& path);

// Runs handler and shows any exception that escapes it, so that one failing step of
// a handler ends only that handler.
template <typename Handler>
void RunGuarded(Handler&& handler) {
    try {
        handler();
    } catch (...) {
        ShowCurrentException();
    }
}

class FendrikApplication : public QApplication {
public:
    FendrikApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
