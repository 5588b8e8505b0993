// Fuzzes the search core with arbitrary bytes. UrlDecode must stay inside its
// NUL-terminated text, whatever escapes are cut off at its end. The occurrence count
// must equal the plain lead-byte walk (the block search and the shortcut for character
// starts must never change a result) and read nothing past the record. Reading a
// line's record place must stay inside the line. Every buffer has exactly the size its
// routine may use, so AddressSanitizer catches any access beyond it.
#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fendrik/core/index_list_reader.h"
#include "fendrik/core/occurrence_count.h"
#include "fendrik/core/url_decoding.h"

namespace {

// The walk as described: compare at off; after a match jump over it, otherwise step by
// the length the byte at off announces.
int WalkCount(const char* data, int length, const char* key, int len, int& first) {
    int count = 0, off = 0;
    first = -1;
    while (off <= length - len) {
        if (std::memcmp(data + off, key, static_cast<std::size_t>(len)) == 0) {
            ++count;
            if (first < 0) first = off;
            off += len;
            continue;
        }
        const auto b = static_cast<unsigned char>(data[off]);
        off += b >= 0xC2 && b <= 0xDF   ? 2
               : b >= 0xE0 && b <= 0xEF ? 3
               : b >= 0xF0 && b <= 0xF7 ? 4
               : b >= 0xF8 && b <= 0xFB ? 5
               : b >= 0xFC && b <= 0xFD ? 6
                                        : 1;
    }
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || size > 1 << 16) return 0;
    const auto* bytes = reinterpret_cast<const char*>(data);

    // The whole input as a URL, cut at its first NUL.
    std::vector<char> url(bytes, bytes + size);
    url.push_back('\0');
    UrlDecode(url.data());

    // First byte: keyword length; then the keyword, then the record.
    const int len = 1 + data[0] % 8;
    if (size < 1 + static_cast<std::size_t>(len)) return 0;
    const QByteArray keyword(bytes + 1, len);
    const int length = static_cast<int>(size) - 1 - len;
    std::vector<char> record(bytes + 1 + len, bytes + size);  // exactly length bytes
    int first = -2, expectedFirst = -2;
    const KeywordMatcher matcher(keyword);
    const int count = matcher.Count(record.data(), length, first);
    const int expected = WalkCount(record.data(), length, keyword.constData(), len, expectedFirst);
    if (count != expected || first != expectedFirst) std::abort();
    if (matcher.Occurs(record.data(), length) != (expected > 0)) std::abort();

    const RecordPlace place = ReadRecordPlace(QByteArrayView(record.data(), length));
    (void)place;
    return 0;
}
