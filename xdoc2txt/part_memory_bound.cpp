// The report of a skipped part, in the converter's own words on standard error.
#include "xdoc2txt/part_memory_bound.h"

#include <cstdio>

namespace xdoc2txt {

void ReportPartOverMemoryBound(std::string_view part) {
    std::fprintf(stderr, "xdoc2txt: %.*s: part skipped, it needs more memory than allowed\n",
                 static_cast<int>(part.size()), part.data());
}

}  // namespace xdoc2txt
