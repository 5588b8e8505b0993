// Excel workbook streams built by the tests record by record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace xdoc2txt_testing {

// A literal's bytes, zero bytes included.
template <std::size_t N>
std::string B(const char (&bytes)[N]) {
    return std::string(bytes, N - 1);
}

// Little-endian integers and a double, as the records hold them.
std::string U16(unsigned v);
std::string U32(std::uint32_t v);
std::string F64(double v);

// A record: its type, its data's length, its data.
std::string Record(unsigned type, const std::string& data);
// The start of a cell record's data: row, column, format (the default one).
std::string Cell(unsigned row, unsigned column);
// Beginning-of-file records of BIFF8 and BIFF5: kind 0x0005 opens the workbook's globals,
// 0x0010 a worksheet.
std::string Bof8(unsigned kind);
std::string Bof5(unsigned kind);
// The end-of-file record.
std::string Eof();

}  // namespace xdoc2txt_testing
