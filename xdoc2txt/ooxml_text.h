// The text of Office Open XML documents (.docx .docm .xlsx .xlsm .pptx .pptm): the body
// with paragraph breaks, headers, footers, footnotes and endnotes of a word-processing
// document; the text of every slide followed by its notes; the cells of every sheet.
#pragma once

#include <string>

class QIODevice;

#include "xdoc2txt/text_sink.h"
#include "xdoc2txt/zip_archive.h"

namespace xdoc2txt {

// mainPart: the package's main document part, as MainDocumentPart finds it.
void WordprocessingToText(const ZipArchive& zip, const std::string& mainPart, TextSink& sink);
void PresentationToText(const ZipArchive& zip, const std::string& mainPart, TextSink& sink);
void SpreadsheetToText(const ZipArchive& zip, const std::string& mainPart, TextSink& sink);

// A Word document saved as one XML file (Word 2003 XML, or the flat package of later
// versions, whose parts stand in it one after the other), read as it goes.
void WordXmlToText(QIODevice* xml, TextSink& sink);
// A workbook saved as Excel 2003 XML: its cells row by row, read as it goes.
void ExcelXmlToText(QIODevice* xml, TextSink& sink);

}  // namespace xdoc2txt
