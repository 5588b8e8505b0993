/*
 * Builds the bytes of Excel BIFF records: integers low byte first, a double as its IEEE bits in
 * two 32-bit halves, and a record as its type, its length and its data.
 */
#include "tests/xdoc2txt/biff_fixture.h"

#include <cstring>

namespace xdoc2txt_testing {

// U16(0x0809) gives the bytes 0x09, 0x08; only the low 16 bits of v count.
std::string U16(unsigned v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }
std::string U32(std::uint32_t v) { return U16(v & 0xFFFF) + U16(v >> 16); }
std::string F64(double v) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return U32(static_cast<std::uint32_t>(bits)) + U32(static_cast<std::uint32_t>(bits >> 32));
}
std::string Record(unsigned type, const std::string& data) {
    // The length field keeps only the low 16 bits of the data's size.
    return U16(type) + U16(static_cast<unsigned>(data.size())) + data;
}
std::string Cell(unsigned row, unsigned column) { return U16(row) + U16(column) + U16(15); }
std::string Bof8(unsigned kind) {
    return Record(0x0809, U16(0x0600) + U16(kind) + std::string(12, '\0'));
}
std::string Bof5(unsigned kind) { return Record(0x0809, U16(0x0500) + U16(kind) + U32(0)); }
std::string Eof() { return Record(0x000A, ""); }

}  // namespace xdoc2txt_testing
