// The search program's three forms made as main() makes them, on a temporary program
// folder, with the autostart entry and the error box kept inside the test.
#pragma once

#include <QApplication>
#include <QFile>
#include <QStringList>
#include <functional>

#include "fendrik/forms/browser_loader.h"
#include "fendrik/forms/fendrik_application.h"
#include "fendrik/forms/unithide.h"
#include "fendrik/forms/unitmain.h"
#include "fendrik/forms/unitset.h"
#include "tests/support/test_files.h"
#include "tests/support/wait_until.h"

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
inline bool WaitFor(const std::function<bool()>& done, int timeoutMs = kGenerousWaitMs) {
    return RunEventsUntil(done, timeoutMs);
}

// Lets the event loop run for ms, for what would arrive by then (or must not).
inline void RunEventLoopFor(int ms) {
    WaitFor([] { return false; }, ms);
}

// filter/quorvel.ini as the settings dialog writes it for .txt files in one search
// folder; reindex is "full" or "update".
inline QByteArray TxtIndexSettings(const QString& searchFolder, const QByteArray& reindex) {
    return "[Common]\r\nReindex=" + reindex + "\r\n\r\n[FileType]\r\n.txt\r\n\r\n[SearchDir]\r\n" +
           searchFolder.toUtf8() + "\r\n\r\n[ExtraDir]\r\n";
}

}  // namespace testing_support
