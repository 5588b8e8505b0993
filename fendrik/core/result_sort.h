// Ordering of the result list: ascending by one field of its ResultLines, with a
// quick sort whose exact steps fix the order in which lines of equal keys come out.
//
// How to call: after a search or a sort command, when resultList holds more than one
// line, SortResults(state.ResultList, state.SortKey, 0, state.ResultList.size() - 1).
#pragma once

#include <QStringList>

// Sorts lines lo..hi (inclusive; 0 <= lo, hi < size) of resultList in place,
// ascending by ResultLine field key (key >= 0). Keys 0 (hits), 2 (date) and 4 (size)
// compare as signed 32-bit numbers, a field that is not such a number counting as 0;
// every other key compares the field's text by UTF-16 code units, a missing field
// being empty. Not stable: equal keys come out in the order the steps give. A range
// that is not inside the list is left alone.
void SortResults(QStringList& resultList, int key, int lo, int hi);

// Exchanges the texts of lines a and b of resultList.
void SwapResults(QStringList& resultList, int a, int b);
