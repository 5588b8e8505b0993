// The converter's hard bounds, so that no document can make it run past the index
// builder's patience or take the machine's memory: a cap on the address space and a
// timer after which the process ends. A fatal fault inside a document library ends the
// process the same way: with the text found so far written and the exit code that
// ConversionExitCode gives.
#pragma once

#include <chrono>

#include "xdoc2txt/text_sink.h"

namespace xdoc2txt {

// Parsers stop at this point (through the sink) and write what they have.
inline constexpr std::chrono::seconds kConversionTime{20};
// The process ends at this point whatever it is doing (the index builder waits 31 s).
inline constexpr std::chrono::seconds kHardTimeLimit{25};
// Address space: a few hundred MB, well above what an ordinary document needs (see the
// benchmark), so that no input, however crafted, takes more.
inline constexpr unsigned long long kAddressSpaceBytes = 512ULL * 1024 * 1024;

// Applies both bounds; sink is flushed when the process ends early.
void ApplyConversionBounds(TextSink& sink);

// The exit code of a conversion into sink, ended or cut short (common/converter_exit_code.h):
// a module it needed did not load, its text could not all be written, a tool it needed
// could not be started, in this order; else 0. Async-signal-safe.
int ConversionExitCode(const TextSink& sink);

}  // namespace xdoc2txt
