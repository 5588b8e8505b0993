// Records kept inside the readers' limits: text shortened at a character boundary,
// old lines whose numbers no buffer could hold not copied.
#include "quorvel/record_fit.h"

#include <gtest/gtest.h>

#include <vector>

#include "quorvel/index_files.h"

namespace {

TEST(TextLengthThatFits, LeavesATextThatFitsAsItIs) {
    const std::vector<char> text(kMaxRecordBytes, 'a');
    EXPECT_EQ(TextLengthThatFits(text.data(), 4'999'999, 11), 4'999'999);
    EXPECT_EQ(TextLengthThatFits(text.data(), kMaxRecordBytes - 100, 100), kMaxRecordBytes - 100);
    EXPECT_EQ(TextLengthThatFits(text.data(), 0, kMaxPathBytes), 0);
}

TEST(TextLengthThatFits, CutsBeforeACharacterThatWouldBeSplit) {
    // Three-byte characters from the start: the room of 5,000,010 - 40 bytes ends
    // inside one, which is left out whole.
    std::vector<char> text;
    for (int i = 0; i < 1'700'000; ++i) text.insert(text.end(), {'\xE6', '\x96', '\x87'});
    const qint32 pathLen = 40;
    const qint32 room = kMaxRecordBytes - pathLen;  // 4,999,970 = 3 * 1,666,656 + 2
    const qint32 fit = TextLengthThatFits(text.data(), static_cast<qint32>(text.size()), pathLen);
    EXPECT_EQ(fit, room - 2);
    EXPECT_EQ(fit % 3, 0);
    // With ASCII the whole room is used.
    const std::vector<char> ascii(5'100'000, 'x');
    EXPECT_EQ(TextLengthThatFits(ascii.data(), 5'000'000, pathLen), room);
}

TEST(IsCopyableOldRecord, AcceptsOnlyNumbersTheBuffersHold) {
    const struct {
        qint32 offset, textLen, pathLen;
        bool copyable;
    } cases[] = {
        {0, 0, 0, true},
        {100, 4'999'999, 11, true},
        {0, kMaxRecordBytes - kMaxPathBytes, kMaxPathBytes, true},
        {0, kMaxRecordBytes - kMaxPathBytes + 1, kMaxPathBytes, false},
        {0, 10, kMaxPathBytes + 1, false},
        {0, 6'000'000, 10, false},
        {-1, 10, 10, false},
        {0, -10, 10, false},
        {0, 10, -10, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsCopyableOldRecord(c.offset, c.textLen, c.pathLen), c.copyable)
            << c.offset << " " << c.textLen << " " << c.pathLen;
}

}  // namespace
