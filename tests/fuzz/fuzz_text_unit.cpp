// Fuzzes the shared text unit: the byte routines must never read or write outside
// the given length, must not grow the text, and folding normalised text keeps its
// length. The input is copied into a buffer of exactly its size, so AddressSanitizer
// catches any access past the end.
#include <cstdint>
#include <cstring>
#include <vector>

#include <QString>

#include "common/fold_text.h"
#include "common/get_field.h"
#include "common/normalise_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const int length = static_cast<int>(size);
    std::vector<char> folded(data, data + size);
    const int foldedLength = FoldText(folded.data(), length);
    if (foldedLength < 0 || foldedLength > length) __builtin_trap();

    std::vector<char> normalised(data, data + size);
    const int normalisedLength = NormaliseText(normalised.data(), length);
    if (normalisedLength < 0 || normalisedLength > length) __builtin_trap();
    if (FoldText(normalised.data(), normalisedLength) != normalisedLength) __builtin_trap();

    const QString line = QString::fromUtf8(reinterpret_cast<const char*>(data), length);
    for (int n = -1; n < 4; ++n) {
        const QString field = GetField(line, n);
        if (field.size() > line.size()) __builtin_trap();
    }
    return 0;
}
