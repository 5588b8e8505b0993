// A cell's number as a reader sees it, shared by the spreadsheet readers.
#pragma once

#include <cstdio>
#include <string>

namespace xdoc2txt {

// 0.1 rather than 0.10000000000000001; 1234 rather than 1234.0.
inline std::string NumberText(double number) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.15g", number);
    return buffer;
}

}  // namespace xdoc2txt
