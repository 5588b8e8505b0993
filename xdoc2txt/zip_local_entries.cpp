// Walking local file headers and inflating their data with zlib.
#include "xdoc2txt/zip_local_entries.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "xdoc2txt/ascii_case.h"
#include "xdoc2txt/little_endian.h"

namespace xdoc2txt {

namespace {

constexpr std::uint32_t kLocalHeader = 0x04034b50;
constexpr std::uint32_t kDataDescriptor = 0x08074b50;
constexpr std::size_t kLocalHeaderSize = 30;
constexpr int kStored = 0;
constexpr int kDeflated = 8;
constexpr std::uint16_t kSizesFollowData = 1 << 3;

// Beyond this much output the end of an entry is not looked for (a zip bomb).
constexpr std::size_t kMaxInflatedScan = 512 * 1024 * 1024;

// Inflates raw deflate data. Appends at most maxBytes of its output to out (when out is
// given) and returns the input that the deflate stream takes: up to its end marker, or
// all of data when the stream breaks off.
std::size_t InflateRaw(std::string_view data, std::size_t maxBytes, std::string* out) {
    z_stream z{};
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK) return data.size();
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(std::min<std::size_t>(data.size(), UINT32_MAX));
    char buffer[64 * 1024];
    int result = Z_OK;
    while (result == Z_OK && z.total_out < kMaxInflatedScan) {
        z.next_out = reinterpret_cast<Bytef*>(buffer);
        z.avail_out = sizeof buffer;
        result = inflate(&z, Z_NO_FLUSH);
        if (out) {
            std::size_t produced = sizeof buffer - z.avail_out;
            out->append(buffer, std::min(produced, maxBytes - out->size()));
            if (out->size() >= maxBytes) break;
        }
        if (z.avail_in == 0 && result == Z_OK) break;  // the data broke off
    }
    std::size_t consumed = result == Z_STREAM_END ? z.total_in : data.size();
    inflateEnd(&z);
    return consumed;
}

}  // namespace

ZipLocalEntries::ZipLocalEntries(std::string bytes) : bytes_(std::move(bytes)) { Scan(); }

void ZipLocalEntries::Scan() {
    std::size_t pos = 0;
    while (pos + kLocalHeaderSize <= bytes_.size() && Read32(bytes_, pos) == kLocalHeader) {
        std::uint16_t flags = Read16(bytes_, pos + 6);
        Entry entry;
        entry.method = static_cast<int>(Read16(bytes_, pos + 8));
        std::size_t compressed = Read32(bytes_, pos + 18);
        std::size_t nameLength = Read16(bytes_, pos + 26);
        std::size_t extraLength = Read16(bytes_, pos + 28);
        if (pos + kLocalHeaderSize + nameLength > bytes_.size()) return;
        entry.name = bytes_.substr(pos + kLocalHeaderSize, nameLength);
        entry.dataOffset =
            std::min(bytes_.size(), pos + kLocalHeaderSize + nameLength + extraLength);
        bool sizeKnown = !(flags & kSizesFollowData) || compressed != 0;
        std::size_t end;
        if (sizeKnown) {
            end = entry.dataOffset + compressed;
        } else if (entry.method == kDeflated) {
            end = entry.dataOffset +
                  InflateRaw(std::string_view(bytes_).substr(entry.dataOffset), 0, nullptr);
        } else {
            return;  // stored data of unknown size: nothing tells where it ends
        }
        entry.dataSize = std::min(end, bytes_.size()) - entry.dataOffset;
        if (entry.method == kStored || entry.method == kDeflated) entries_.push_back(entry);
        if (end >= bytes_.size()) return;
        pos = end;
        if (flags & kSizesFollowData)
            pos += pos + 4 <= bytes_.size() && Read32(bytes_, pos) == kDataDescriptor ? 16 : 12;
    }
}

std::vector<std::string> ZipLocalEntries::names() const {
    std::vector<std::string> result;
    for (const auto& e : entries_) result.push_back(e.name);
    return result;
}

std::optional<std::string> ZipLocalEntries::read(const std::string& name,
                                                 std::size_t maxBytes) const {
    for (const auto& e : entries_) {
        if (!EqualIgnoringAsciiCase(e.name, name)) continue;
        if (e.method == kStored) return bytes_.substr(e.dataOffset, std::min(e.dataSize, maxBytes));
        std::string out;
        InflateRaw(std::string_view(bytes_).substr(e.dataOffset, e.dataSize), maxBytes, &out);
        return out;
    }
    return std::nullopt;
}

}  // namespace xdoc2txt
