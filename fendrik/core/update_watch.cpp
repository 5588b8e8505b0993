// Reading the status file for the update watcher; see update_watch.h.
#include "fendrik/core/update_watch.h"

#include <QFileInfo>
#include <QStringList>

#include "platform/text_helpers.h"
#include "platform/utf8_lines.h"

StatusFileView ReadStatusFile(const QString& path) {
    QStringList lines;
    if (QFileInfo::exists(path)) {
        try {
            lines = platform::LoadUtf8Lines(path);
        } catch (const platform::FileOpenError&) {
            return {StatusFileKind::Unreadable, {}};
        }
    }
    if (lines.isEmpty()) return {StatusFileKind::NoLines, kIndexNotCreated};
    if (!lines.at(0).isEmpty()) return {StatusFileKind::StatusLine, lines.at(0)};

    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (platform::Trim(lines.at(i)) != QLatin1String("[Update Log]")) continue;
        const QString summary = i + 1 < lines.size() ? lines.at(i + 1) : QString();
        return {StatusFileKind::UpdateLog, summary};
    }
    return {StatusFileKind::UnknownLog, {}};
}

bool EndsWatchWithoutLog(const StatusFileView& view, bool builderEndedBeforeReading) {
    return builderEndedBeforeReading && view.Kind != StatusFileKind::UpdateLog;
}
