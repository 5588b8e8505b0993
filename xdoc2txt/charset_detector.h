// The statistical guess of a text's charset, for text that is not UTF-8. Its library is
// large enough that the converter program loads it only when such a text comes (see
// program_modules.cpp); everything else links it.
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
