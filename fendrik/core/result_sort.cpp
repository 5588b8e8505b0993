// The result list's quick sort: middle pivot, two strict scans that stop on lines
// equal to the pivot, an exchange of every pair they stop on. Users see the order of
// equal keys (for instance documents with the same number of hits), so these steps
// are kept exactly rather than replaced by a library sort.
#include "fendrik/core/result_sort.h"

#include <algorithm>
#include <variant>

#include "common/get_field.h"
#include "fendrik/core/result_line.h"
#include "platform/text_helpers.h"

namespace {

// A line's sort key: a number for the numeric fields, the field's text otherwise.
using SortKeyValue = std::variant<int, QString>;

SortKeyValue KeyOf(const QString& line, int key) {
    QString field = GetField(line, key);
    if (IsNumericResultField(key)) return platform::StrToIntDef(field, 0);
    return field;
}

// Compares by UTF-16 code units, each an unsigned 16-bit value; a text that begins
// with the whole other one comes after it.
int CompareKeys(const SortKeyValue& a, const SortKeyValue& b) {
    if (const int* x = std::get_if<int>(&a)) {
        const int y = std::get<int>(b);
        return *x < y ? -1 : (*x > y ? 1 : 0);
    }
    const QString& x = std::get<QString>(a);
    const QString& y = std::get<QString>(b);
    const qsizetype common = std::min(x.size(), y.size());
    for (qsizetype i = 0; i < common; ++i) {
        const char16_t cx = x.at(i).unicode(), cy = y.at(i).unicode();
        if (cx != cy) return cx < cy ? -1 : 1;
    }
    return x.size() < y.size() ? -1 : (x.size() > y.size() ? 1 : 0);
}

}  // namespace

void SwapResults(QStringList& resultList, int a, int b) { resultList.swapItemsAt(a, b); }

void SortResults(QStringList& resultList, int key, int lo, int hi) {
    // A range that is not inside the list would have the scans read lines that do not
    // exist; a range of one line is already sorted.
    if (lo < 0 || hi >= resultList.size() || lo >= hi) return;
    const int mid = (lo + hi) / 2;
    const SortKeyValue pivot = KeyOf(resultList.at(mid), key);
    int i = lo, j = hi;
    for (;;) {
        while (CompareKeys(KeyOf(resultList.at(i), key), pivot) < 0) ++i;
        while (CompareKeys(KeyOf(resultList.at(j), key), pivot) > 0) --j;
        if (j <= i) break;
        SwapResults(resultList, i, j);
        ++i;
        --j;
    }
    if (i - 1 > lo) SortResults(resultList, key, lo, i - 1);
    if (j + 1 < hi) SortResults(resultList, key, j + 1, hi);
}
