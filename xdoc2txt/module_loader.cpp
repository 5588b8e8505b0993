// dlopen of a module found through /proc/self/exe, so that the program finds its modules
// from whatever folder and under whatever name it was started.
#include "xdoc2txt/module_loader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>

namespace xdoc2txt {

namespace {

// The running program's folder with a trailing "/", "" when it cannot be found.
std::string ProgramFolder() {
    char path[4096];
    ssize_t n = ::readlink("/proc/self/exe", path, sizeof path);
    if (n <= 0 || n == static_cast<ssize_t>(sizeof path)) return {};
    std::string folder(path, static_cast<std::size_t>(n));
    return folder.substr(0, folder.rfind('/') + 1);
}

// Read by a signal handler too (conversion_bounds.h).
volatile std::sig_atomic_t moduleFailedToLoad = 0;

}  // namespace

void* ModuleFunction(const char* file, const char* entry) {
    void* function = nullptr;
    const char* why = "the program's folder is unknown";
    // Only by its full path: a bare name would be looked for on the library path.
    if (std::string folder = ProgramFolder(); !folder.empty()) {
        // Loaded once per process and never unloaded: the process converts one document.
        // Its own libraries bind lazily, as when they were linked to the program.
        void* module = ::dlopen((folder + file).c_str(), RTLD_LAZY | RTLD_LOCAL);
        if (module) function = ::dlsym(module, entry);
        if (!function) {
            const char* error = ::dlerror();
            why = error ? error : "no entry point";
        }
    }
    if (!function) {
        std::fprintf(stderr, "xdoc2txt: cannot load %s: %s\n", file, why);
        moduleFailedToLoad = 1;
    }
    return function;
}

bool AModuleFailedToLoad() { return moduleFailedToLoad != 0; }

}  // namespace xdoc2txt
