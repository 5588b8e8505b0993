// Reading the index as one set. The index builder replaces its three files one after
// the other at the end of a run, with a marker file standing beside them meanwhile; a
// run killed in between leaves a list of one run beside stores of another until the
// next run repairs it. Before the search program opens the index it makes sure that no
// such mixed set is read: it repairs an interrupted replacement itself (under the run
// lock, exactly as the next run would) or waits a moment for a running one to end; after
// opening, it checks that no replacement came between the opens.
#pragma once

#include <QString>
#include <chrono>
#include <functional>
#include <vector>

// How long a search waits for a replacement under way (three renames) to end; also
// the most that the waits of one command take together (CommandReplacementWait).
inline constexpr int kReplacementWaitMs = 2000;

// The time that the readings given one object may still wait for a replacement under
// way, kReplacementWaitMs unless told otherwise: one command (a search and its pages,
// reading the index several times) makes one and hands it to each of its readings, so
// that it never waits longer than one wait would. A reading that finds the allowance
// spent and a replacement still under way reads nothing.
class CommandReplacementWait {
public:
    explicit CommandReplacementWait(
        std::chrono::milliseconds allowance = std::chrono::milliseconds(kReplacementWaitMs))
        : left_(allowance) {}
    CommandReplacementWait(const CommandReplacementWait&) = delete;
    CommandReplacementWait& operator=(const CommandReplacementWait&) = delete;

    // What the waits may still take.
    std::chrono::milliseconds Left() const { return left_; }
    void Spend(std::chrono::milliseconds waited);

private:
    std::chrono::milliseconds left_;
};

// The clock of the waits: tests set one whose sleep only moves its time on, to see how
// long the waits take without waiting; {} sets the real clock back.
struct ReplacementWaitClock {
    std::function<std::chrono::steady_clock::time_point()> now;
    std::function<void(std::chrono::milliseconds)> sleep;
};
void SetReplacementWaitClockForTests(ReplacementWaitClock clock);

// One opened index file: its descriptor (-1 when it could not be opened) and its name.
struct OpenedIndexFile {
    int handle = -1;
    QString path;
};

// Before the index files in filterFolder (ending with "/") are opened. True when the
// index can be read as one set: no replacement is marked, or the marked one was
// repaired because no run holds the run lock (the run that marked it was killed), or
// the run that holds the lock ended its replacement within what wait still allows
// (what the waiting took is spent from it). False otherwise.
bool PrepareIndexForReading(const QString& filterFolder, CommandReplacementWait& wait);

// After they were opened: true when no replacement is marked now and each opened file
// is still the file at its name, so that all of them come from one run.
bool OpenedIndexFilesAreOneSet(const QString& filterFolder, const std::vector<OpenedIndexFile>& files);

// How OpenIndexAsOneSet ended.
enum class IndexOpening {
    // The files are open and come from one run.
    Opened,
    // What the reading needs cannot be opened (no index yet, a store missing).
    NotOpened,
    // The index could not be read as one set: a replacement under way outlasted the
    // wait, or came between the opens at every attempt. What a reader would have read
    // is not known.
    Unreadable,
};

// Opens index files with open, which returns what it opened (empty when what the
// reading needs cannot be opened), and opens them again when a replacement came in
// between. Unless Opened, the reader reads nothing.
// Each attempt waits within wait (PrepareIndexForReading).
IndexOpening OpenIndexAsOneSet(const QString& filterFolder, CommandReplacementWait& wait,
                               const std::function<std::vector<OpenedIndexFile>()>& open);
