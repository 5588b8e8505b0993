// Little-endian integers at a position of the binary office formats' records. The caller
// makes sure that the bytes are there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace xdoc2txt {

inline std::uint16_t Read16(std::string_view s, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(s[at]) |
                                      static_cast<unsigned char>(s[at + 1]) << 8);
}

inline std::uint32_t Read32(std::string_view s, std::size_t at) {
    return static_cast<std::uint32_t>(Read16(s, at)) | static_cast<std::uint32_t>(Read16(s, at + 2))
                                                           << 16;
}

}  // namespace xdoc2txt
