/*
 * Reads the settings file into the run state with one pass over all lines per section, in rank
 * order. Each pass collects the data lines under its own header and stops at the first header of a
 * later rank. The lists and FullRebuild are reset before filling, so a missing or unreadable file
 * leaves them empty and false.
 */
#include "quorvel/index_settings_reader.h"

#include <array>

#include "common/index_format.h"
#include "platform/utf8_lines.h"

namespace {

// The sections by rank: a pass reads its own section and ends at any later header.
const std::array<QString, 4> kHeaders = {
    QLatin1String(kCommonSection), QLatin1String(kFileTypeSection),
    QLatin1String(kSearchDirSection), QLatin1String(kExtraDirSection)};

// Returns -1 for anything that is not exactly one of the four headers, so a header in other case
// or with blanks around it counts as a data line.
int RankOf(const QString& line) {
    for (int rank = 0; rank < static_cast<int>(kHeaders.size()); ++rank)
        if (line == kHeaders[rank]) return rank;
    return -1;
}

// The data lines of one section, in file order, as the pass for rank sees them.
QStringList SectionLines(const QStringList& lines, int rank) {
    QStringList data;
    bool reading = false;
    for (const QString& line : lines) {
        if (line.isEmpty()) continue;
        const int lineRank = RankOf(line);
        if (lineRank == rank) {
            reading = true;
        } else if (lineRank >= 0 && lineRank < rank) {
            reading = false;
        } else if (lineRank > rank) {
            break;
        } else if (reading) {
            data.append(line);
        }
    }
    return data;
}

bool AsksForFullRebuild(const QString& line) {
    const QString lower = line.toLower();
    return lower.contains(QString::fromLatin1(kReindexKey).toLower()) &&
           lower.contains(QLatin1String(kReindexFull));
}

}  // namespace

bool ReadIndexSettings(IndexRunState& state) {
    const platform::OptionalTextFile file =
        platform::LoadUtf8LinesIfPresent(state.ExeFolder + QLatin1String(kSettingsFileName));
    const QStringList& lines = file.lines;
    const bool readable = file.state != platform::OptionalTextFile::State::Unreadable;
    state.FileTypeList.clear();
    state.SearchFolderList.clear();
    state.ExcludeList.clear();
    state.FileList.clear();
    state.FullRebuild = false;

    for (const QString& line : SectionLines(lines, 0))
        if (AsksForFullRebuild(line)) state.FullRebuild = true;
    state.FileTypeList = SectionLines(lines, 1);
    state.SearchFolderList = SectionLines(lines, 2);
    state.ExcludeList = SectionLines(lines, 3);
    return readable;
}
