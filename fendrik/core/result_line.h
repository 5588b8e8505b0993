// A ResultLine, one matching document in the result list: hits ";;" the document's
// IndexListLine as the index list holds it ";;" firstHit. So its fields are the
// index-list line's fields one place further on, between the search's two numbers.
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

#include "common/index_format.h"

inline constexpr int kHitsField = 0;
inline constexpr int kFirstHitField = 1 + kIndexListFieldCount;

// The ResultLine field that holds a field of the index-list line.
constexpr int ResultLineField(IndexListField field) { return 1 + field; }

// Hits, date and size compare and sort as numbers; every other field as text.
constexpr bool IsNumericResultField(int field) {
    return field == kHitsField || field == ResultLineField(kDateField) ||
           field == ResultLineField(kSizeField);
}

// indexListLine: the line's UTF-8 bytes without its line end.
QString MakeResultLine(qint64 hits, QByteArrayView indexListLine, int firstHit);
