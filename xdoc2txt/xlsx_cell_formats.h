// What a spreadsheet cell's number means by its number format: a plain number, or a date,
// a time of day or both, which Office Open XML stores as a serial day count. Readers of a
// sheet expect the date, not the count.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace xdoc2txt {

enum class CellValueKind { Number, Date, Time, DateTime };

struct CellFormats {
    // The kind of each cell format (the cell's "s" attribute indexes it).
    std::vector<CellValueKind> byStyle;

    CellValueKind KindOf(std::size_t style) const {
        return style < byStyle.size() ? byStyle[style] : CellValueKind::Number;
    }
};

// The cell formats of a workbook's styles part (xl/styles.xml).
CellFormats ReadCellFormats(const std::string& stylesXml);

// The kind that a number format shows, by its built-in id or its format code.
CellValueKind KindOfBuiltinFormat(int id);
CellValueKind KindOfFormatCode(std::string_view code);

// serial as "yyyy-mm-dd", "hh:mm:ss" or both, counted from 1900 (Excel's count with its
// 29 February 1900) or, for date1904 workbooks, from 1904; "" when it is no date.
std::string SerialDateText(double serial, CellValueKind kind, bool date1904);

}  // namespace xdoc2txt
