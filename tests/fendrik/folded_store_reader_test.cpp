#include "fendrik/core/folded_store_reader.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <vector>

#include "tests/support/test_files.h"

namespace {

// The store: bytes that tell every position apart, so a record read from the wrong
// place shows.
QByteArray StoreBytes(int size) {
    QByteArray bytes;
    for (int i = 0; i < size; ++i) bytes += static_cast<char>('!' + (i * 7 + i / 90) % 90);
    return bytes;
}

// What a record must hold: its bytes that lie in the store; a record longer than the
// buffer holds as much of the start of its text as fits before its whole path, or,
// with a path longer than the buffer, the buffer's size from its start.
QByteArray Expected(const QByteArray& store, int offset, int textLen, int pathLen, int capacity) {
    if (offset < 0 || textLen < 0 || pathLen < 0) return {};
    const auto part = [&](qint64 from, qint64 size) {
        return from >= store.size() ? QByteArray() : store.mid(from, size);
    };
    const qint64 length = qint64(textLen) + pathLen;
    if (length <= capacity) return part(offset, length);
    if (pathLen > capacity) return part(offset, capacity);
    const int kept = capacity - pathLen;
    const QByteArray text = part(offset, kept);
    return text.size() < kept ? text : text + part(qint64(offset) + textLen, pathLen);
}

// Every place and length of a record in a small store, read in an order that moves
// forwards, backwards and past the end, with a buffer so small that records keep
// leaving the stretch it holds and often do not fit it at all.
TEST(FoldedStoreReader, ReadsEveryRecordAsTheStoreHoldsIt) {
    constexpr int kCapacity = 16;
    constexpr int kStoreSize = 40;
    testing_support::TempFolder folder;
    const QByteArray store = StoreBytes(kStoreSize);
    folder.write("sindexc.dat", store);
    std::vector<char> buffer(kCapacity);
    FoldedStoreReader reader(buffer.data(), kCapacity);
    ASSERT_TRUE(reader.Open(folder.file("sindexc.dat")));
    for (int offset : {0, 3, 1, 15, 16, 17, 30, 38, 39, 40, 45, -1, 2}) {
        for (int textLen = -1; textLen <= 22; ++textLen) {
            for (int pathLen : {-1, 0, 1, 5, 15, 16, 17, 20}) {
                const FoldedRecord record = reader.Read(offset, textLen, pathLen);
                const QByteArray got(record.data, record.size);
                ASSERT_EQ(got, Expected(store, offset, textLen, pathLen, kCapacity))
                    << "offset " << offset << " textLen " << textLen << " pathLen " << pathLen;
                // Each kept byte maps back to its own position in the record.
                for (int i = 0; i < record.size; ++i) {
                    const qint64 at = qint64(offset) + record.RecordPosition(i);
                    ASSERT_EQ(got[i], store[at]) << "offset " << offset << " textLen " << textLen
                                                 << " pathLen " << pathLen << " byte " << i;
                }
            }
        }
    }
}

TEST(FoldedStoreReader, ReadsRecordsInOrderAcrossStretches) {
    // Records of every size up to the buffer, one after another as the index builder
    // writes them, over a store several buffers long.
    constexpr int kCapacity = 64;
    testing_support::TempFolder folder;
    const QByteArray store = StoreBytes(2000);
    folder.write("sindexc.dat", store);
    std::vector<char> buffer(kCapacity);
    FoldedStoreReader reader(buffer.data(), kCapacity);
    ASSERT_TRUE(reader.Open(folder.file("sindexc.dat")));
    int offset = 0;
    for (int n = 0; offset < store.size(); n = (n + 1) % (kCapacity + 1)) {
        const int textLen = n / 2, pathLen = n - n / 2;
        const FoldedRecord record = reader.Read(offset, textLen, pathLen);
        ASSERT_EQ(QByteArray(record.data, record.size), store.mid(offset, n))
            << "offset " << offset;
        offset += n;
    }
}

TEST(FoldedStoreReader, CannotOpenAMissingStore) {
    testing_support::TempFolder folder;
    char buffer[16];
    FoldedStoreReader reader(buffer, sizeof buffer);
    EXPECT_FALSE(reader.Open(folder.file("sindexc.dat")));
}

}  // namespace
