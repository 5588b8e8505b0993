// libzip behind a small value-returning interface.
#include "xdoc2txt/zip_archive.h"

#include <zip.h>

#include <algorithm>

namespace xdoc2txt {

ZipArchive::ZipArchive(const std::string& path) {
    int error = 0;
    zip_ = zip_open(path.c_str(), ZIP_RDONLY, &error);
}

ZipArchive::~ZipArchive() {
    if (zip_) zip_discard(zip_);
}

std::vector<std::string> ZipArchive::names() const {
    std::vector<std::string> result;
    if (!zip_) return result;
    zip_int64_t count = zip_get_num_entries(zip_, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(zip_, static_cast<zip_uint64_t>(i), 0);
        if (name) result.emplace_back(name);
    }
    return result;
}

bool ZipArchive::contains(const std::string& name) const {
    return zip_ && zip_name_locate(zip_, name.c_str(), ZIP_FL_NOCASE) >= 0;
}

std::optional<std::string> ZipArchive::read(const std::string& name, std::size_t maxBytes) const {
    if (!zip_) return std::nullopt;
    zip_int64_t index = zip_name_locate(zip_, name.c_str(), ZIP_FL_NOCASE);
    if (index < 0) return std::nullopt;
    zip_file_t* file = zip_fopen_index(zip_, static_cast<zip_uint64_t>(index), 0);
    if (!file) return std::nullopt;
    std::string bytes;
    char buffer[64 * 1024];
    while (bytes.size() < maxBytes) {
        zip_int64_t n = zip_fread(file, buffer, sizeof buffer);
        if (n <= 0) break;
        std::size_t take =
            std::min<std::size_t>(static_cast<std::size_t>(n), maxBytes - bytes.size());
        bytes.append(buffer, take);
    }
    zip_fclose(file);
    return bytes;
}

}  // namespace xdoc2txt
