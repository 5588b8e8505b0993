// What the update watcher makes of the status file filter/srep.txt that the index
// builder rewrites, apart from the settings dialog that shows it. The dialog's
// one-second timer reads the file with ReadStatusFile, shows the text in its status
// bar, counts the ticks that found the update log, and asks EndsWatchWithoutLog
// whether a builder that has already gone away ended the watch without one.
#pragma once

#include <QString>

enum class StatusFileKind {
    // The file exists but could not be loaded: the tick changes nothing.
    Unreadable,
    // No file, an empty file, or a file that is not valid UTF-8.
    NoLines,
    // A first line that is not empty: progress, or the message that stopped a run.
    StatusLine,
    // An empty first line and a "[Update Log]" marker line: a finished run.
    UpdateLog,
    // An empty first line but no marker line: the tick changes nothing.
    UnknownLog,
};

struct StatusFileView {
    StatusFileKind Kind = StatusFileKind::NoLines;
    // The status bar's text; meaningful for NoLines, StatusLine and UpdateLog only.
    QString StatusText;
};

inline const QString kIndexNotCreated = QStringLiteral("Index is not created.");

// A watch ends on the tick that finds the update log for this many times since its
// start. Whenever no watch runs the count is at least this (also after a watch that
// ended without a log), so that a dialog's tick takes an update log it finds, written
// by a run this program did not watch, as a finished update at once.
inline constexpr int kLogTicksThatEndAWatch = 4;

// Reads the status file at path. For an UpdateLog the text is the summary line after
// the first line whose trimmed text is "[Update Log]"; when the file ends with that
// marker line there is no summary and the text is empty (nothing is read past the end).
StatusFileView ReadStatusFile(const QString& path);

// True when a watch is to end although no update log was found: the builder's process
// had already ended before the status file was read, so nothing more will be written.
// This covers a run that stopped early with its message, a builder that could not be
// started, and one that ended without a log; without this the watch would never end
// and every later update would be refused.
bool EndsWatchWithoutLog(const StatusFileView& view, bool builderEndedBeforeReading);
