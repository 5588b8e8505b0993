// libzip behind a small value-returning interface.
#include "xdoc2txt/zip_archive.h"

#include <zip.h>

#include <QBuffer>
#include <QIODevice>
#include <algorithm>

#include "xdoc2txt/file_bytes.h"
#include "xdoc2txt/released_ptr.h"
#include "xdoc2txt/zip_local_entries.h"

namespace xdoc2txt {

namespace {

using ZipFilePtr = ReleasedPtr<zip_file_t, zip_fclose>;

// Finds the entry by name ignoring case and opens it for inflation; a null archive (when only the
// local-header reading is open) or an unknown name gives nullptr.
ZipFilePtr OpenEntry(zip* archive, const std::string& name) {
    if (!archive) return nullptr;
    const zip_int64_t index = zip_name_locate(archive, name.c_str(), ZIP_FL_NOCASE);
    if (index < 0) return nullptr;
    return ZipFilePtr(zip_fopen_index(archive, static_cast<zip_uint64_t>(index), 0));
}

// One entry inflated as it is read: a sequential device that ends where the entry ends,
// where its data breaks off, or where the budget of its package runs out.
class ZipEntryDevice : public QIODevice {
public:
    // budget is the archive's streamBudget_, held by reference, so every stream of one package
    // draws from one count and the archive must outlive each device it hands out.
    ZipEntryDevice(ZipFilePtr file, std::size_t& budget) : file_(std::move(file)), budget_(budget) {
        open(QIODevice::ReadOnly);
    }
    ~ZipEntryDevice() override { close(); }
    bool isSequential() const override { return true; }
    // The base class may still buffer bytes after readData has reported the end, so the device is
    // at its end only when both are spent.
    bool atEnd() const override { return ended_ && QIODevice::bytesAvailable() == 0; }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        if (ended_ || maxSize <= 0) return 0;
        // No read asks for more than the remaining budget: with 10 bytes left and maxSize 4096,
        // want is 10, and once the budget reaches 0 no read is made and the stream ends.
        zip_uint64_t want = std::min<zip_uint64_t>(static_cast<zip_uint64_t>(maxSize), budget_);
        zip_int64_t n = want == 0 ? 0 : zip_fread(file_.get(), data, want);
        // A zero or negative result (the entry's end, or an error in its data) ends the stream for
        // good, and later calls return 0 without touching libzip.
        if (n <= 0) {
            ended_ = true;
            return 0;
        }
        budget_ -= static_cast<std::size_t>(n);
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    ZipFilePtr file_;
    std::size_t& budget_;
    bool ended_ = false;
};

}  // namespace

ZipArchive::ZipArchive(const std::string& path) {
    int error = 0;
    // libzip needs the central directory; when it fails, the file's start is read, and if it
    // begins with a local file header signature its local headers are walked instead.
    zip_.reset(zip_open(path.c_str(), ZIP_RDONLY, &error));
    if (zip_) return;
    auto bytes = ReadFileStart(path, kMaxWholeFileBytes);
    if (bytes && bytes->compare(0, 4, "PK\x03\x04") == 0) {
        local_ = std::make_unique<ZipLocalEntries>(std::move(*bytes));
        // A walk that found no stored or deflated entry leaves the archive not open.
        if (local_->empty()) local_.reset();
    }
}

bool ZipArchive::isOpen() const { return zip_ != nullptr || local_ != nullptr; }

ZipArchive::~ZipArchive() = default;

void ZipArchive::Discard::operator()(zip* archive) const { zip_discard(archive); }

std::vector<std::string> ZipArchive::names() const {
    if (local_) return local_->names();
    std::vector<std::string> result;
    if (!zip_) return result;
    zip_int64_t count = zip_get_num_entries(zip_.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(zip_.get(), static_cast<zip_uint64_t>(i), 0);
        if (name) result.emplace_back(name);
    }
    return result;
}

bool ZipArchive::contains(const std::string& name) const {
    // The local entries have no index of their own, so presence is tested by reading the entry
    // with a bound of 0 bytes.
    if (local_) return local_->read(name, 0).has_value();
    return zip_ && zip_name_locate(zip_.get(), name.c_str(), ZIP_FL_NOCASE) >= 0;
}

std::optional<std::string> ZipArchive::read(const std::string& name, std::size_t maxBytes) const {
    if (local_) return local_->read(name, maxBytes);
    const ZipFilePtr file = OpenEntry(zip_.get(), name);
    if (!file) return std::nullopt;
    std::string bytes;
    char buffer[64 * 1024];
    // The total is cut to maxBytes: with maxBytes 100000 and 64 KiB reads, the second read appends
    // only 34464 bytes. A read error ends the loop and keeps the bytes read before it.
    while (bytes.size() < maxBytes) {
        zip_int64_t n = zip_fread(file.get(), buffer, sizeof buffer);
        if (n <= 0) break;
        std::size_t take =
            std::min<std::size_t>(static_cast<std::size_t>(n), maxBytes - bytes.size());
        bytes.append(buffer, take);
    }
    return bytes;
}

std::unique_ptr<QIODevice> ZipArchive::stream(const std::string& name) const {
    if (local_) {
        // Here the entry is inflated whole into memory, up to kMaxEntryBytes, and this read does
        // not draw from streamBudget_.
        auto bytes = local_->read(name, kMaxEntryBytes);
        if (!bytes) return nullptr;
        auto buffer = std::make_unique<QBuffer>();
        buffer->setData(QByteArray::fromStdString(*bytes));
        buffer->open(QIODevice::ReadOnly);
        return buffer;
    }
    ZipFilePtr file = OpenEntry(zip_.get(), name);
    if (!file) return nullptr;
    return std::make_unique<ZipEntryDevice>(std::move(file), streamBudget_);
}

}  // namespace xdoc2txt
