// Reading a document's bytes with an upper bound, so that no file can make the
// converter take more memory than its limit allows.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace xdoc2txt {

// Bytes read from the largest document a single format reads whole.
inline constexpr std::size_t kMaxWholeFileBytes = 64 * 1024 * 1024;

// At most maxBytes from the start of the file at path (a local 8-bit path); nullopt when
// the file cannot be opened or is not a regular file.
std::optional<std::string> ReadFileStart(const std::string& path, std::size_t maxBytes);

}  // namespace xdoc2txt
