// Which single-byte code page a text is in, decided by how plausible its letters read in
// each: the detectors guess the family well but mix up the Latin code pages.
#pragma once

#include <string>
#include <string_view>

namespace xdoc2txt {

// The code page (an iconv name) under which the bytes beyond ASCII in sample read as the
// letters of some language most plausibly; guess (a detector's) stays unless another code
// page reads clearly better, and for a script other than Latin, only code pages of its
// script (or Latin ones) compete with it.
std::string MostPlausibleCodePage(std::string_view sample, const std::string& guess);

}  // namespace xdoc2txt
