// The search program's three forms made as main() makes them, on a temporary program
// folder, with the autostart entry and the error box kept inside the test.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <functional>

#include "fendrik/forms/browser_loader.h"
#include "fendrik/forms/fendrik_application.h"
#include "fendrik/forms/unithide.h"
#include "fendrik/forms/unitmain.h"
#include "fendrik/forms/unitset.h"
#include "tests/support/test_files.h"

namespace testing_support {

class FendrikForms {
public:
    // argumentCount counts the program itself, as argc does: 1 means no argument.
    FendrikForms(const TempProgramFolder& folder, int argumentCount)
        : config_(), xdg_("XDG_CONFIG_HOME", config_.path().toUtf8()) {
        // The browser engine's sandbox cannot start as root (CI); the variable is read
        // when the first view is made.
        if (!qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS"))
            qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox");
        SetBrowserModuleFolder(DistFolder());
        // As in main(): only FormHide's closing ends the program.
        QApplication::setQuitOnLastWindowClosed(false);
        ErrorBoxSeam() = [this](const QString& message) { errors.append(message); };
        CreateForms(folder.file(QStringLiteral("fendrik")), argumentCount);
        QObject::connect(FormHide, &TFormHide::ProgramEnding, [this] { ++endings; });
    }
    ~FendrikForms() {
        DeleteForms();
        ErrorBoxSeam() = nullptr;
    }
    FendrikForms(const FendrikForms&) = delete;
    FendrikForms& operator=(const FendrikForms&) = delete;

    // Where the autostart entry of these forms lands.
    const TempFolder& config() const { return config_; }

    QStringList errors;  // messages the error box would have shown
    int endings = 0;     // times FormHide closed (the program would end)

private:
    TempFolder config_;
    ScopedEnv xdg_;
};

// Lets the event loop run until done() or timeoutMs; returns done().
inline bool WaitFor(const std::function<bool()>& done, int timeoutMs = 20000) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < timeoutMs) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return done();
}

}  // namespace testing_support
