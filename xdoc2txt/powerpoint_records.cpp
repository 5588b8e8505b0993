// PowerPoint 97-2003 binary records: an 8-byte header (version and instance, type,
// length), containers (version 0xF) holding further records.
#include "xdoc2txt/powerpoint_records.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "xdoc2txt/charset_conversion.h"
#include "xdoc2txt/little_endian.h"

namespace xdoc2txt {

namespace {

constexpr int kMaxNesting = 32;

constexpr std::uint16_t kDocument = 0x03E8;
constexpr std::uint16_t kDocumentAtom = 0x03E9;
constexpr std::uint16_t kSlidePersistAtom = 0x03F3;
constexpr std::uint16_t kMainMaster = 0x03F8;
constexpr std::uint16_t kHandout = 0x0FC9;
constexpr std::uint16_t kSlideListWithText = 0x0FF0;
constexpr std::uint16_t kTextCharsAtom = 0x0FA0;  // UTF-16LE
constexpr std::uint16_t kTextBytesAtom = 0x0FA8;  // the low bytes of UTF-16: Latin-1
constexpr std::uint16_t kPersistDirectoryAtom = 0x1772;
constexpr std::uint16_t kMasterListInstance = 1;
constexpr std::size_t kNotesMasterIdAt = 24;  // in the document atom, after three sizes

struct Record {
    std::size_t offset;  // in the data walked
    std::uint16_t type;
    std::uint16_t instance;
    bool container;
    std::string_view body;  // clipped at the end of the data
};

// Calls visit(record) for each record of data in turn while it returns true; a record
// that breaks off is the last one visited.
template <typename Visit>
void EachRecord(std::string_view data, Visit visit) {
    std::size_t pos = 0;
    while (pos + 8 <= data.size()) {
        std::uint16_t versionAndInstance = Read16(data, pos);
        std::size_t length = Read32(data, pos + 4);
        Record record{pos, Read16(data, pos + 2),
                      static_cast<std::uint16_t>(versionAndInstance >> 4),
                      (versionAndInstance & 0xF) == 0xF, data.substr(pos + 8, length)};
        if (!visit(record) || length > data.size() - pos - 8) break;
        pos += 8 + length;
    }
}

// The persist ids of the masters that a document container names: the main and title
// masters of its master list, and its notes master.
void AddMasterIds(std::string_view document, std::vector<std::uint32_t>& ids) {
    EachRecord(document, [&](const Record& record) {
        if (record.type == kDocumentAtom && record.body.size() >= kNotesMasterIdAt + 4)
            ids.push_back(Read32(record.body, kNotesMasterIdAt));
        else if (record.type == kSlideListWithText && record.instance == kMasterListInstance)
            EachRecord(record.body, [&](const Record& atom) {
                if (atom.type == kSlidePersistAtom && atom.body.size() >= 4)
                    ids.push_back(Read32(atom.body, 0));
                return true;
            });
        return true;
    });
}

// The stream offsets that the persist directory gives the ids: runs of consecutive
// persist ids, each run a 32-bit word (the first id in 20 bits, the count in 12) followed
// by the ids' stream offsets.
void AddPersistOffsets(std::string_view directory, const std::vector<std::uint32_t>& ids,
                       std::vector<std::size_t>& offsets) {
    std::size_t pos = 0;
    while (pos + 4 <= directory.size()) {
        std::uint32_t entry = Read32(directory, pos);
        pos += 4;
        for (std::uint32_t i = 0, n = entry >> 20; i < n && pos + 4 <= directory.size(); ++i) {
            if (std::binary_search(ids.begin(), ids.end(), (entry & 0xFFFFF) + i))
                offsets.push_back(Read32(directory, pos));
            pos += 4;
        }
    }
}

// The stream offsets of the top-level records that hold masters, as the persist
// directories tell them. A title master and the notes master are slide and notes
// records like any other; only the document's references tell them apart. Sorted.
std::vector<std::size_t> MasterOffsets(std::string_view stream) {
    std::vector<std::uint32_t> ids;
    EachRecord(stream, [&](const Record& record) {
        if (record.type == kDocument && record.container) AddMasterIds(record.body, ids);
        return true;
    });
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    if (!ids.empty() && ids.front() == 0) ids.erase(ids.begin());  // no notes master
    std::vector<std::size_t> masters;
    if (!ids.empty())
        EachRecord(stream, [&](const Record& record) {
            if (record.type == kPersistDirectoryAtom) AddPersistOffsets(record.body, ids, masters);
            return true;
        });
    std::sort(masters.begin(), masters.end());
    return masters;
}

void Records(std::string_view data, int depth, const std::vector<std::size_t>& skipped,
             TextSink& sink) {
    EachRecord(data, [&](const Record& record) {
        if (record.container) {
            bool masterText =
                record.type == kSlideListWithText && record.instance == kMasterListInstance;
            bool master =
                record.type == kMainMaster || record.type == kHandout || masterText ||
                (depth == 0 && std::binary_search(skipped.begin(), skipped.end(), record.offset));
            if (!master && depth < kMaxNesting) Records(record.body, depth + 1, skipped, sink);
        } else if (record.type == kTextCharsAtom || record.type == kTextBytesAtom) {
            std::string_view body = record.body;
            std::string text =
                record.type == kTextCharsAtom
                    ? DecodeText(body.substr(0, body.size() & ~std::size_t{1}), "UTF-16LE")
                    : DecodeText(body, "ISO-8859-1");
            // "*" alone stands for a field (slide number, date) of a master or notes page.
            if (text != "*") {
                sink.Append(text);
                sink.BreakLine();
            }
        }
        return !sink.Stopped();
    });
}

}  // namespace

void PowerPointRecordsToText(std::string_view stream, TextSink& sink) {
    Records(stream, 0, MasterOffsets(stream), sink);
}

}  // namespace xdoc2txt
