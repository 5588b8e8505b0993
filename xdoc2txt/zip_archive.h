// Read access to the entries of a zip package (OOXML and OpenDocument files) through
// libzip: small parts read whole, with a bound on what one entry may expand to, so that
// a zip bomb costs no more than that; the parts that hold a document's text read as a
// stream, so that a part of any size gives its text in little memory.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QIODevice;
struct zip;

namespace xdoc2txt {

class ZipLocalEntries;

// The most bytes read from one entry; a larger entry is read up to this much.
inline constexpr std::size_t kMaxEntryBytes = 96 * 1024 * 1024;
// The most bytes all streams of one package give together: a few seconds of parsing,
// far more than the markup around the output's worth of text (a crafted part of
// gigabytes of markup without text would otherwise take the whole time budget).
inline constexpr std::size_t kMaxStreamedBytes = 256 * 1024 * 1024;

class ZipArchive {
public:
    // path: a local 8-bit path. A file that is not a readable zip gives !isOpen(). A zip
    // without its central directory (cut off) is read by its local headers.
    explicit ZipArchive(const std::string& path);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    bool isOpen() const;
    std::vector<std::string> names() const;
    bool contains(const std::string& name) const;
    // The entry's bytes (names compared without regard to case, as the package formats
    // say); nullopt when it is missing or cannot be read at all. An entry that breaks off
    // gives the bytes read before the break.
    std::optional<std::string> read(const std::string& name,
                                    std::size_t maxBytes = kMaxEntryBytes) const;
    // The entry as a stream, inflated as it is read (without the central directory: its
    // first kMaxEntryBytes, read whole); nullptr when it is missing or cannot be read.
    // It ends early once the package's streams have given kMaxStreamedBytes.
    std::unique_ptr<QIODevice> stream(const std::string& name) const;

private:
    struct Discard {
        void operator()(zip* archive) const;
    };
    std::unique_ptr<zip, Discard> zip_;
    mutable std::size_t streamBudget_ = kMaxStreamedBytes;
    std::unique_ptr<ZipLocalEntries> local_;
};

}  // namespace xdoc2txt
