/*
 * Shortens a record's text to the room kMaxRecordBytes leaves beside its path, backing up to a
 * UTF-8 lead byte, and checks an old line's numbers through RecordPlace::IsWithinLimits.
 */
#include "quorvel/record_fit.h"

#include "common/index_format.h"

namespace {

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

qint32 TextLengthThatFits(const char* text, qint32 textLen, qint32 pathLen) {
    const qint64 room = static_cast<qint64>(kMaxRecordBytes) - pathLen;
    if (textLen <= room) return textLen;
    if (room <= 0) return 0;
    qint32 cut = static_cast<qint32>(room);
    // A character is never longer than 6 bytes, so this looks back at most 5 bytes.
    const qint32 floor = cut > 5 ? cut - 5 : 0;
    qint32 back = cut;
    while (back > floor && IsContinuationByte(text[back])) --back;
    // text[cut] exists because textLen is above room; with no lead byte within five bytes back,
    // the cut stays at room.
    return IsContinuationByte(text[back]) ? cut : back;
}

bool IsCopyableOldRecord(qint32 offset, qint32 textLen, qint32 pathLen) {
    return RecordPlace{textLen, pathLen, offset}.IsWithinLimits();
}
