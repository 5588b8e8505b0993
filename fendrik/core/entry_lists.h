// Entries of the settings dialog's two lists (search folders; excluded files and
// folders): how a chosen folder or file becomes an entry, and the order the lists keep.
// Entries keep the case of the chosen path, since Linux file names are case-sensitive.
#pragma once

#include <QString>

// The entry for a folder the user chose: the path with a trailing "/" added when it
// has none. Empty when nothing was chosen.
QString EntryForChosenFolder(const QString& chosenFolder);

// True when the entry can stand as one line of quorvel.ini: a path holding a line
// break would be read back as two entries.
bool FitsOnOneLine(const QString& entry);

// The lists' order: -1, 0 or 1, comparing code unit by code unit, a text that is a
// prefix of the other first. The folder separator ranks as the backslash does among
// code units (after digits and capitals, before lower-case letters), so that "docs2/"
// comes before "docs/" as the stored lists have always kept them; a backslash takes
// the separator's rank in exchange.
int CompareEntries(const QString& first, const QString& second);
