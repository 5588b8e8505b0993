/*
 * Trims text by a plain code-unit threshold and reads strict signed decimal integers, with one
 * template serving both UTF-16 strings and raw bytes through the CodeUnit overloads.
 */
#include "platform/text_helpers.h"

#include <limits>

namespace platform {

QString Trim(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin).unicode() <= 0x20) ++begin;
    while (end > begin && text.at(end - 1).unicode() <= 0x20) --end;
    return text.mid(begin, end - begin);
}

namespace {

char32_t CodeUnit(QStringView text, qsizetype i) { return text[i].unicode(); }
char32_t CodeUnit(QByteArrayView text, qsizetype i) { return static_cast<unsigned char>(text[i]); }

template <typename View>
int DecimalOr(View text, int fallback) {
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (CodeUnit(text, i) == U'+' || CodeUnit(text, i) == U'-')) {
        negative = CodeUnit(text, i) == U'-';
        ++i;
    }
    // An empty text or a lone sign has no digits and gives fallback.
    if (i == text.size()) return fallback;
    long long value = 0;
    for (; i < text.size(); ++i) {
        const char32_t c = CodeUnit(text, i);
        if (c < U'0' || c > U'9') return fallback;
        value = value * 10 + (c - U'0');
        // The bound of INT_MAX + 1 lets "-2147483648" through (value 2147483648, negated to
        // INT_MIN) and stops long digit runs before long long could overflow; "2147483648" passes
        // here and is refused below.
        if (value > static_cast<long long>(std::numeric_limits<int>::max()) + 1) return fallback;
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min())
        return fallback;
    return static_cast<int>(value);
}

}  // namespace

int StrToIntDef(const QString& text, int fallback) {
    return DecimalOr(QStringView(text), fallback);
}

int StrToIntDef(QByteArrayView text, int fallback) { return DecimalOr(text, fallback); }

}  // namespace platform
