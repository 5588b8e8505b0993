// main() of the GUI suite, shared by every *_gui_test.cpp: a QApplication for real
// widgets. Without a display the widgets run on Qt's offscreen platform; under a
// virtual X display they use it. Contexts are shared as the browser view requires.
// Without a session's runtime folder (as on CI) the suite makes one of its own, which
// goes with it, instead of the one Qt would make and leave in the temporary folder.
// Qt's own settings (a file dialog's last folder) go to a folder of the suite's too: Qt
// takes their place once per process, so the first test's configuration folder would
// otherwise be made again in the temporary folder after that test removed it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtGlobal>
#include <optional>

#include "tests/support/fresh_signals.h"

int main(int argc, char** argv) {
    testing_support::StopSignalsAsAtAFreshStart();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    std::optional<QTemporaryDir> runtimeFolder;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        runtimeFolder.emplace();
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeFolder->path()));
    }
    const QTemporaryDir qtSettingsFolder;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, qtSettingsFolder.path());
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
