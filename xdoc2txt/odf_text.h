// The text of OpenDocument files (.odt .ods .odp .odg) and of their OpenOffice.org 1
// forerunners (.sxw .sxc .sxi .sxd): the headers of the page styles, the body of
// content.xml with paragraph breaks, then the footers.
#pragma once

#include "xdoc2txt/text_sink.h"
#include "xdoc2txt/zip_archive.h"

namespace xdoc2txt {

void OpenDocumentToText(const ZipArchive& zip, TextSink& sink);

}  // namespace xdoc2txt
