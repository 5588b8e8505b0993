// Keeping each record inside the limits that the search program's readers rely on:
// text and path of one record together at most kMaxRecordBytes, a path at most
// kMaxPathBytes. The index builder shortens what would not fit instead of writing a
// record that a reader would cut or misread.
#pragma once

#include <QtGlobal>

// The length of the longest leading part of text (textLen bytes) that fits one record
// beside pathLen path bytes, cut where no UTF-8 character is split. textLen itself when
// it fits already.
qint32 TextLengthThatFits(const char* text, qint32 textLen, qint32 pathLen);

// Whether an old index line's numbers can describe a record this run may copy: no
// negative value, and lengths that the record buffers hold.
bool IsCopyableOldRecord(qint32 offset, qint32 textLen, qint32 pathLen);
