// Reading the status file for the update watcher; see update_watch.h.
#include "fendrik/core/update_watch.h"

#include <QStringList>
#include <optional>

#include "common/index_format.h"
#include "platform/utf8_lines.h"

StatusFileView ReadStatusFile(const QString& path) {
    const platform::OptionalTextFile file = platform::LoadUtf8LinesIfPresent(path);
    // An unreadable file has no status text, so the tick leaves the status bar as it is.
    if (file.state == platform::OptionalTextFile::State::Unreadable)
        return {StatusFileKind::Unreadable, {}};
    const QStringList& lines = file.lines;
    // A missing, empty or non-UTF-8 file shows kIndexNotCreated.
    if (lines.isEmpty()) return {StatusFileKind::NoLines, kIndexNotCreated};
    // Progress or a stop message: the first line is shown.
    if (!IsUpdateLog(lines)) return {StatusFileKind::StatusLine, lines.at(0)};
    if (const std::optional<QString> summary = UpdateLogSummary(lines))
        return {StatusFileKind::UpdateLog, *summary};
    return {StatusFileKind::UnknownLog, {}};
}

bool EndsWatchWithoutLog(const StatusFileView& view, bool builderEndedBeforeReading) {
    // An update log always keeps the watch going until its log ticks end it.
    return builderEndedBeforeReading && view.Kind != StatusFileKind::UpdateLog;
}
