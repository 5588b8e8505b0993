// The statistical guess of a text's charset, needed only for text that is not UTF-8: the
// converter program loads it as a module when such a text comes (program_modules.cpp);
// tests and the other modules link it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "xdoc2txt/module_loader.h"

namespace xdoc2txt {

// The charset name uchardet gives for sample, "" when it cannot tell.
std::string DetectedByUchardet(std::string_view sample);

// The same as the charset module's entry point: the name written to name.
XDOC2TXT_MODULE_ENTRY void xdoc2txt_detected_charset(const char* bytes, std::size_t size,
                                                     std::string& name);

}  // namespace xdoc2txt
