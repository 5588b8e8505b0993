// Entries of the settings dialog's lists (see entry_lists.h).
#include "fendrik/core/entry_lists.h"

#include "platform/paths.h"

namespace {

// Swaps the separator and the backslash and leaves every other unit as it is. Compare "docs2/"
// with "docs/": at position 4, '2' (0x32) meets '/', which ranks as '\' (0x5C), so "docs2/" comes
// first. Unswapped, '/' (0x2F) would put "docs/" first.
char16_t RankedUnit(QChar character) {
    const char16_t unit = character.unicode();
    if (unit == u'/') return u'\\';
    if (unit == u'\\') return u'/';
    return unit;
}

}  // namespace

// An empty choice returns an empty entry before any separator is added.
QString EntryForChosenFolder(const QString& chosenFolder) {
    if (chosenFolder.isEmpty()) return {};
    return platform::WithTrailingDelim(chosenFolder);
}

// A carriage return alone counts as a line break, as a line feed does.
bool FitsOnOneLine(const QString& entry) { return !entry.contains('\n') && !entry.contains('\r'); }

int CompareEntries(const QString& first, const QString& second) {
    const qsizetype common = std::min(first.size(), second.size());
    for (qsizetype i = 0; i < common; ++i) {
        const char16_t a = RankedUnit(first[i]);
        const char16_t b = RankedUnit(second[i]);
        if (a != b) return a < b ? -1 : 1;
    }
    // When all common units agree, the shorter text comes first, so "docs" sorts before "docs/".
    if (first.size() == second.size()) return 0;
    return first.size() < second.size() ? -1 : 1;
}
