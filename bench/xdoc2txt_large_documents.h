// Large documents for the converter's benchmark, written at start-up rather than kept in
// the repository: text of pseudo-random words (so that zip packages do not shrink to
// nothing) in each format that the index builder meets with big files.
#pragma once

#include <string>

namespace xdoc2txt_bench {

// Each writes one document of about the given size into folder and returns its path.
std::string WriteLargeText(const std::string& folder, std::size_t bytes);
std::string WriteLargeHtml(const std::string& folder, std::size_t bytes);
std::string WriteLargeRtf(const std::string& folder, std::size_t bytes);
std::string WriteLargeMail(const std::string& folder, std::size_t bytes);
std::string WriteLargeDocx(const std::string& folder, std::size_t zippedBytes);
std::string WriteLargeXlsx(const std::string& folder, std::size_t zippedBytes);
std::string WriteLargeOdt(const std::string& folder, std::size_t zippedBytes);
std::string WritePdf(const std::string& folder, int pages);

}  // namespace xdoc2txt_bench
