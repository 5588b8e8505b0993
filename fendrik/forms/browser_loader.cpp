/*
 * Finds the browser view's entry point in its shared library on the first call and keeps the
 * function pointer for every later view. The folder set by SetBrowserModuleFolder counts only if
 * it is set before that first load.
 */
#include "fendrik/forms/browser_loader.h"

#include <QLibrary>
#include <stdexcept>

#include "fendrik/browser/browser_entry.h"
#include "platform/paths.h"

namespace {

// A function-local static, so the folder exists before anyone sets it; empty means the
// executable's folder.
QString& ModuleFolder() {
    static QString folder;
    return folder;
}

}  // namespace

void SetBrowserModuleFolder(const QString& folder) {
    ModuleFolder() = platform::WithTrailingDelim(folder);
}

LoadedBrowser CreateBrowserView(QWidget* parent, const QString& pageFolder,
                                const std::function<bool(const QString& url)>& handler) {
    static CreateBrowserViewFunction create = nullptr;
    if (!create) {
        const QString folder =
            ModuleFolder().isEmpty() ? platform::ExecutableFolder() : ModuleFolder();
        // Never unloaded: the browser engine cannot be shut down and started again.
        QLibrary library(folder + QStringLiteral("libfendrik_browser.so"));
        library.setLoadHints(QLibrary::PreventUnloadHint);
        create =
            reinterpret_cast<CreateBrowserViewFunction>(library.resolve(kCreateBrowserViewEntry));
        // create stays null here, so a later call tries to load the library again.
        if (!create)
            throw std::runtime_error(QStringLiteral("Cannot load the browser view: %1")
                                         .arg(library.errorString())
                                         .toStdString());
    }
    LoadedBrowser browser;
    // The address of Profile goes to the entry so that it can hand back the view's profile.
    browser.View = create(parent, pageFolder, handler, &browser.Profile);
    return browser;
}
