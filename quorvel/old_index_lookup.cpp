#include "quorvel/old_index_lookup.h"

#include <algorithm>

namespace {

const QLatin1String kSeparator(";;");

// The text of a line before its fourth ";;" (found from left to right, each search
// going on after the previous separator), or a null view when it has fewer. A line
// describes an entry exactly when this text is the entry and the entry has its three
// separators where the search finds them: the line then begins with the entry and
// ";;", and nothing shorter can stand before a fourth separator.
QStringView FirstFourFields(QStringView line) {
    qsizetype from = 0;
    for (int separators = 0; separators < 3; ++separators) {
        const qsizetype at = line.indexOf(kSeparator, from);
        if (at < 0) return {};
        from = at + 2;
    }
    const qsizetype at = line.indexOf(kSeparator, from);
    return at < 0 ? QStringView() : line.left(at);
}

}  // namespace

OldIndexLookup::OldIndexLookup(const QStringList& oldLines)
    : lines_(oldLines), next_(static_cast<size_t>(oldLines.size()), -1) {
    first_.reserve(oldLines.size());
    for (qsizetype i = oldLines.size() - 1; i >= 0; --i) {
        const QStringView key = FirstFourFields(lines_[i]);
        if (key.isNull()) continue;
        auto slot = first_.find(key);
        if (slot == first_.end()) {
            first_.insert(key, i);
        } else {
            next_[static_cast<size_t>(i)] = slot.value();
            slot.value() = i;
        }
    }
}

qsizetype OldIndexLookup::Find(const QString& entry) {
    // An entry whose separators are not where the table's search finds them (a path
    // ending with ";") is looked for by the scan itself.
    const QString withSeparator = entry + kSeparator;
    if (FirstFourFields(withSeparator) != QStringView(entry)) return Scan(entry);
    qsizetype before = -1;  // the last line before the scan start, the backward scan's find
    for (qsizetype i = first_.value(QStringView(entry), -1); i >= 0;
         i = next_[static_cast<size_t>(i)]) {
        if (i >= scanStart_) return scanStart_ = i;
        before = i;
    }
    if (before >= 0) scanStart_ = before;
    return before;
}

qsizetype OldIndexLookup::Scan(const QString& entry) {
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
    return QStringView(line).mid(entry.size(), 2) == kSeparator;
}
