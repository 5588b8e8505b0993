// Reading the index as one set. The index builder replaces its three files one after
// the other at the end of a run, with a marker file standing beside them meanwhile; a
// run killed in between leaves a list of one run beside stores of another until the
// next run repairs it. Before the search program opens the index it makes sure that no
// such mixed set is read: it repairs an interrupted replacement itself (under the run
// lock, exactly as the next run would) or waits a moment for a running one to end; after
// opening, it checks that no replacement came between the opens.
#pragma once

#include <QString>
#include <functional>
#include <vector>

// How long a search waits for a replacement under way (three renames) to end.
inline constexpr int kReplacementWaitMs = 2000;

// One opened index file: its descriptor (-1 when it could not be opened) and its name.
struct OpenedIndexFile {
    int handle = -1;
    QString path;
};

// Before the index files in filterFolder (ending with "/") are opened. True when the
// index can be read as one set: no replacement is marked, or the marked one was
// repaired because no run holds the run lock (the run that marked it was killed), or
// the run that holds the lock ended its replacement within waitMs. False otherwise.
bool PrepareIndexForReading(const QString& filterFolder, int waitMs = kReplacementWaitMs);

// After they were opened: true when no replacement is marked now and each opened file
// is still the file at its name, so that all of them come from one run.
bool OpenedIndexFilesAreOneSet(const QString& filterFolder, const std::vector<OpenedIndexFile>& files);

// Opens index files with open, which returns what it opened (empty when what the
// reading needs cannot be opened), and opens them again when a replacement came in
// between. False when they cannot be had as one set; the reader then reads nothing.
bool OpenIndexAsOneSet(const QString& filterFolder,
                       const std::function<std::vector<OpenedIndexFile>()>& open);
