// Little-endian integers at a position of the binary formats' records (office files, zip
// headers). Read16 and Read32: the caller makes sure that the bytes are there; the OrZero
// readers serve records that may break off, reading bytes past the end as 0.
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

inline unsigned Read8OrZero(std::string_view s, std::size_t at) {
    return at < s.size() ? static_cast<unsigned char>(s[at]) : 0;
}

inline std::uint16_t Read16OrZero(std::string_view s, std::size_t at) {
    return static_cast<std::uint16_t>(Read8OrZero(s, at) | Read8OrZero(s, at + 1) << 8);
}

inline std::uint32_t Read32OrZero(std::string_view s, std::size_t at) {
    return static_cast<std::uint32_t>(Read16OrZero(s, at)) |
           static_cast<std::uint32_t>(Read16OrZero(s, at + 2)) << 16;
}

}  // namespace xdoc2txt
