// Which single-byte code page a text is in, decided by how plausible its letters read in
// each: the detectors guess the family well but mix up the Latin code pages.
#pragma once

#include <string>
#include <string_view>

namespace xdoc2txt {

// The code page (an iconv name) under which the bytes beyond ASCII in sample read as the
// letters of some language most plausibly; prior (a detector's guess) stays unless
// another code page reads clearly better.
std::string MostPlausibleCodePage(std::string_view sample, const std::string& guess);

}  // namespace xdoc2txt
