// A part of a package that needs more memory than the converter may take (the bound on
// its address space, conversion_bounds.h) is a crafted or broken one: hundreds of MB of
// text without markup, say. It is skipped, with a word on standard error, so that the
// parts after it are still read, within the same bounds; the text it gave before it ran
// out of memory is kept.
#pragma once

#include <new>
#include <string_view>

namespace xdoc2txt {

// Says on standard error that the part named part was skipped.
void ReportPartOverMemoryBound(std::string_view part);

// Runs read, which reads the part named part, and skips the rest of that part when it
// runs out of memory; false when it did.
template <typename Read>
bool ReadPartWithinMemoryBound(std::string_view part, Read&& read) {
    try {
        read();
        return true;
    } catch (const std::bad_alloc&) {
        ReportPartOverMemoryBound(part);
        return false;
    }
}

}  // namespace xdoc2txt
