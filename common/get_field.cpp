#include "common/get_field.h"

#include <algorithm>
#include <cstring>

namespace {

qsizetype FindSeparator(QStringView text, qsizetype from) { return text.indexOf(u";;", from); }

qsizetype FindSeparator(QByteArrayView text, qsizetype from) {
    const char* data = text.data();
    const char* end = data + text.size();
    for (const char* p = data + from; p + 1 < end; p += 2) {
        p = static_cast<const char*>(std::memchr(p, ';', static_cast<std::size_t>(end - p - 1)));
        if (p == nullptr) return -1;
        if (p[1] == ';') return p - data;
        // p[1] is not ";", so the next separator cannot begin before p + 2.
    }
    return -1;
}

// The rule of GetField for every field from first on: the rest of the line after each
// separator, up to the next one; nothing once no separator is left.
template <typename View>
void FieldsOf(View text, int first, std::span<View> fields) {
    first = std::max(first, 0);
    const int last = first + static_cast<int>(fields.size());
    qsizetype start = 0;  // -1 once the line has no more fields
    for (int n = 0; n < last; ++n) {
        const qsizetype separator = start < 0 ? -1 : FindSeparator(text, start);
        if (n >= first) {
            View& field = fields[static_cast<std::size_t>(n - first)];
            if (start < 0)
                field = View();
            else
                field = separator < 0 ? text.sliced(start) : text.sliced(start, separator - start);
        }
        start = separator < 0 ? -1 : separator + 2;
    }
}

}  // namespace

QString GetField(const QString& text, int n) {
    QStringView field;
    FieldsOf(QStringView(text), n, std::span(&field, 1));
    return field.toString();
}

QByteArrayView GetField(QByteArrayView text, int n) {
    QByteArrayView field;
    FieldsOf(text, n, std::span(&field, 1));
    return field;
}

void GetFields(QByteArrayView text, int first, std::span<QByteArrayView> fields) {
    FieldsOf(text, first, fields);
}
