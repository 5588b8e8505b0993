// The entries of a zip file whose central directory is missing (a download or copy that
// broke off), found by walking the local headers from the start of the file. libzip
// needs the central directory at the end, so without this a truncated .docx or .odt
// would give no text at all although its first parts are whole.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace xdoc2txt {

class ZipLocalEntries {
public:
    // bytes: the whole file as far as it goes.
    explicit ZipLocalEntries(std::string bytes);

    bool empty() const { return entries_.empty(); }
    std::vector<std::string> names() const;
    // The entry's bytes, names compared without regard to ASCII case; an entry cut off by
    // the end of the file gives what can be inflated of it.
    std::optional<std::string> read(const std::string& name, std::size_t maxBytes) const;

private:
    struct Entry {
        std::string name;
        std::size_t dataOffset = 0;
        std::size_t dataSize = 0;  // up to the end of the file when the size is unknown
        int method = 0;            // 0 stored, 8 deflated
    };

    void Scan();

    std::string bytes_;
    std::vector<Entry> entries_;
};

}  // namespace xdoc2txt
