// One stream of an OLE compound file (the container of the legacy binary office files),
// read whole through libgsf, and the names of its streams.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace xdoc2txt {

// The largest stream read: far above any real document's text and structure.
inline constexpr std::size_t kMaxOleStreamBytes = 64 * 1024 * 1024;

// The first of the streams named names that the file at path (a local 8-bit path) holds
// at its top, at most maxBytes of it; nullopt when the file or the stream cannot be read.
std::optional<std::string> ReadOleStream(const std::string& path,
                                         std::initializer_list<const char*> names,
                                         std::size_t maxBytes = kMaxOleStreamBytes);

// The names of the streams and storages at the top of the OLE compound file at path;
// none when it cannot be read.
std::vector<std::string> OleStreamNames(const std::string& path);

}  // namespace xdoc2txt
