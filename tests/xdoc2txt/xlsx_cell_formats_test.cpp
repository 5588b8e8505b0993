// Spreadsheet number formats: which ones show dates and times, and the serial day count
// written as the date a reader of the sheet sees.
#include "xdoc2txt/xlsx_cell_formats.h"

#include <gtest/gtest.h>

using xdoc2txt::CellValueKind;

TEST(XlsxCellFormats, TellsDatesAndTimesByTheFormatCode) {
    struct Case {
        std::string code;
        CellValueKind kind;
    } cases[] = {
        {"General", CellValueKind::Number},
        {"#,##0.00", CellValueKind::Number},
        {"0.00E+00", CellValueKind::Number},
        {"0%", CellValueKind::Number},
        {"[Red]#,##0;[Blue]-#,##0", CellValueKind::Number},
        {"#,##0 \"days\"", CellValueKind::Number},  // quoted text holds no date
        {"[$-409]#,##0.00\\ \\d", CellValueKind::Number},
        {"[h]:mm:ss", CellValueKind::Number},  // a duration
        {"yyyy\\-mm\\-dd", CellValueKind::Date},
        {"d.m.yy;@", CellValueKind::Date},
        {"mmm", CellValueKind::Date},
        {"[$-411]ggge\"年\"m\"月\"d\"日\"", CellValueKind::Date},
        {"h:mm AM/PM", CellValueKind::Time},
        {"mm:ss", CellValueKind::Time},
        {"yyyy/m/d h:mm", CellValueKind::DateTime},
    };
    for (const auto& c : cases) EXPECT_EQ(xdoc2txt::KindOfFormatCode(c.code), c.kind) << c.code;
    EXPECT_EQ(xdoc2txt::KindOfBuiltinFormat(0), CellValueKind::Number);
    EXPECT_EQ(xdoc2txt::KindOfBuiltinFormat(14), CellValueKind::Date);
    EXPECT_EQ(xdoc2txt::KindOfBuiltinFormat(20), CellValueKind::Time);
    EXPECT_EQ(xdoc2txt::KindOfBuiltinFormat(22), CellValueKind::DateTime);
    EXPECT_EQ(xdoc2txt::KindOfBuiltinFormat(46), CellValueKind::Number);
}

TEST(XlsxCellFormats, WritesTheSerialDayCountAsADate) {
    struct Case {
        double serial;
        CellValueKind kind;
        bool date1904;
        std::string text;
    } cases[] = {
        {45366, CellValueKind::Date, false, "2024-03-15"},
        {45366.75, CellValueKind::Date, false, "2024-03-15"},
        {45366.75, CellValueKind::DateTime, false, "2024-03-15 18:00:00"},
        {0.5, CellValueKind::Time, false, "12:00:00"},
        {0.99999999, CellValueKind::DateTime, false, "1900-01-01 00:00:00"},  // rounds up a day
        {1, CellValueKind::Date, false, "1900-01-01"},
        {59, CellValueKind::Date, false, "1900-02-28"},
        {61, CellValueKind::Date, false, "1900-03-01"},  // after Excel's 29 February 1900
        {2958465, CellValueKind::Date, false, "9999-12-31"},
        {0, CellValueKind::Date, true, "1904-01-01"},
        {43904, CellValueKind::Date, true, "2024-03-15"},
        {-1, CellValueKind::Date, false, ""},
        {2958466, CellValueKind::Date, false, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(xdoc2txt::SerialDateText(c.serial, c.kind, c.date1904), c.text) << c.serial;
}

TEST(XlsxCellFormats, ReadsTheKindOfEveryCellFormat) {
    const std::string styles =
        "<styleSheet><numFmts><numFmt numFmtId=\"164\" formatCode=\"yyyy\\-mm\\-dd\"/>"
        "<numFmt numFmtId=\"165\" formatCode=\"#,##0.0\"/></numFmts>"
        "<cellStyleXfs><xf numFmtId=\"14\"/></cellStyleXfs>"
        "<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"164\"><alignment/></xf>"
        "<xf numFmtId=\"165\"/><xf numFmtId=\"22\"/></cellXfs></styleSheet>";
    auto formats = xdoc2txt::ReadCellFormats(styles);
    ASSERT_EQ(formats.byStyle.size(), 4u);  // cell styles (cellStyleXfs) are not cell formats
    EXPECT_EQ(formats.KindOf(0), CellValueKind::Number);
    EXPECT_EQ(formats.KindOf(1), CellValueKind::Date);
    EXPECT_EQ(formats.KindOf(2), CellValueKind::Number);
    EXPECT_EQ(formats.KindOf(3), CellValueKind::DateTime);
    EXPECT_EQ(formats.KindOf(99), CellValueKind::Number);
}
