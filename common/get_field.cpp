#include "common/get_field.h"

QString GetField(const QString& text, int n) {
    static const QString separator = QStringLiteral(";;");
    qsizetype start = 0;
    for (int i = 0; i < n; ++i) {
        const qsizetype next = text.indexOf(separator, start);
        if (next < 0) return QString();
        start = next + 2;
    }
    const qsizetype end = text.indexOf(separator, start);
    return end < 0 ? text.mid(start) : text.mid(start, end - start);
}
