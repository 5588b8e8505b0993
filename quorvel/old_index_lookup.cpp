#include "quorvel/old_index_lookup.h"

#include <QStringView>
#include <algorithm>

qsizetype OldIndexLookup::Find(const QString& entry) {
    const qsizetype count = lines_.size();
    for (qsizetype i = scanStart_; i < count; ++i) {
        if (Describes(lines_[i], entry)) return scanStart_ = i;
    }
    for (qsizetype i = std::min(scanStart_, count) - 1; i >= 0; --i) {
        if (Describes(lines_[i], entry)) return scanStart_ = i;
    }
    return -1;
}

bool OldIndexLookup::Describes(const QString& line, const QString& entry) {
    if (!line.startsWith(entry)) return false;
    return QStringView(line).mid(entry.size(), 2) == QLatin1String(";;");
}
