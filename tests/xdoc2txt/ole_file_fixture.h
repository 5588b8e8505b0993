// OLE compound files written by the tests through libgsf: the container of the legacy
// binary office fixtures, whose streams the tests build record by record.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace xdoc2txt_testing {

// Writes an OLE compound file at path holding the streams (name, bytes) at its top.
void WriteOleFile(const std::string& path,
                  const std::vector<std::pair<std::string, std::string>>& streams);

}  // namespace xdoc2txt_testing
