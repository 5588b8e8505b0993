// Modules: shared objects beside the converter program that hold the readers needing
// large libraries. The program loads one only when a document needs it, so that plain
// text starts in a few milliseconds; each module exports one entry point, found by name.
#pragma once

// Marks a module's entry point: a function with an unmangled name, visible to dlsym.
// Everything else in the modules and the program stays hidden.
#define XDOC2TXT_MODULE_ENTRY extern "C" __attribute__((visibility("default")))

namespace xdoc2txt {

// The function entry of the module file (a file name) in the running program's own
// folder, loaded on first use; nullptr when the module is missing or does not load, and
// then a line on standard error says why.
void* ModuleFunction(const char* file, const char* entry);

// Whether a module was asked for and could not be loaded in this process: the program is
// not whole, and what it gave may lack text that it would read once repaired.
// Async-signal-safe.
bool AModuleFailedToLoad();

}  // namespace xdoc2txt
