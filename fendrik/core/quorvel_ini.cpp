// Writing and reading filter/quorvel.ini for the settings dialog (see quorvel_ini.h).
#include "fendrik/core/quorvel_ini.h"

#include <QFileInfo>
#include <algorithm>
#include <initializer_list>

#include "common/index_format.h"
#include "platform/atomic_file.h"
#include "platform/text_helpers.h"
#include "platform/utf8_lines.h"

const std::array<FileTypeLine, 15> kFileTypeLines{{
    {".doc", FileTypeBox::Doc},
    {".xls", FileTypeBox::Xls},
    {".ppt", FileTypeBox::Ppt},
    {".docx", FileTypeBox::Docx},
    {".xlsx", FileTypeBox::Xlsx},
    {".pptx", FileTypeBox::Pptx},
    {".docm", FileTypeBox::Docx},
    {".xlsm", FileTypeBox::Xlsx},
    {".pptm", FileTypeBox::Pptx},
    {".pdf", FileTypeBox::Pdf},
    {".html", FileTypeBox::Html},
    {".htm", FileTypeBox::Html},
    {".rtf", FileTypeBox::Rtf},
    {".txt", FileTypeBox::Txt},
    {".eml", FileTypeBox::Eml},
}};

namespace {

bool& Tick(FileTypeTicks& ticks, FileTypeBox box) { return ticks[static_cast<int>(box)]; }

// The non-empty lines after a header line up to the next line that is one of ends; a
// later header line switches reading on again. Each section is read on its own, so a
// line may belong to several (one after [ExtraDir] is always an exclusion), as the
// dialog has always read the file.
QStringList LinesAfterHeader(const QStringList& lines, const char* header,
                             std::initializer_list<const char*> ends) {
    QStringList section;
    bool reading = false;
    for (const QString& line : lines) {
        if (line == QLatin1String(header))
            reading = true;
        else if (std::any_of(ends.begin(), ends.end(),
                             [&](const char* end) { return line == QLatin1String(end); }))
            reading = false;
        else if (reading && !line.isEmpty())
            section.append(line);
    }
    return section;
}

}  // namespace

QString QuorvelIniPath(const QString& programFolder) {
    return IndexFolderOf(programFolder) + QLatin1String(kSettingsFileName);
}

QStringList OtherExtensionPieces(const QString& otherBox) {
    QStringList pieces;
    QString rest = platform::Trim(otherBox);
    while (rest.contains('.')) {
        QString piece;
        const qsizetype colon = rest.indexOf(':');
        if (colon >= 0) {
            piece = rest.left(colon);
            rest = rest.mid(colon + 1);
        } else {
            piece = rest;
            rest.clear();
        }
        piece = platform::Trim(piece).toLower();
        if (piece.contains('.')) pieces.append(piece);
    }
    return pieces;
}

QString NormalOtherBoxText(const QString& otherBox) {
    return OtherExtensionPieces(otherBox).join(" : ");
}

QByteArray QuorvelIniBytes(bool rebuildIndex, const QuorvelIniLists& lists) {
    const QString reindex =
        QLatin1String(kReindexKey) + QLatin1String(rebuildIndex ? kReindexFull : kReindexUpdate);
    QStringList lines{QLatin1String(kCommonSection), reindex, "", QLatin1String(kFileTypeSection)};
    for (const FileTypeLine& type : kFileTypeLines) {
        if (lists.FileTypes[static_cast<int>(type.Box)]) lines.append(type.Extension);
    }
    lines += OtherExtensionPieces(lists.OtherBox);
    lines += {"", QLatin1String(kSearchDirSection)};
    lines += lists.SearchFolders;
    lines += {"", QLatin1String(kExtraDirSection)};
    lines += lists.Exclusions;

    QByteArray text;
    for (const QString& line : lines) {
        text += line.toUtf8();
        text += '\n';
    }
    return platform::WithCrLf(text);
}

bool WriteQuorvelIni(const QString& path, bool rebuildIndex, const QuorvelIniLists& lists) {
    // The file is replaced by a rename, which a read-only file would not stop: a file
    // the user made read-only keeps its content, as one that cannot be opened does.
    const QFileInfo existing(path);
    if (existing.exists() && !existing.isWritable()) return false;
    return platform::WriteFileAtomically(path, QuorvelIniBytes(rebuildIndex, lists),
                                         platform::FileAccess::OwnerOnly);
}

QuorvelIniLists QuorvelIniListsFromLines(const QStringList& lines) {
    QuorvelIniLists lists;
    QStringList otherTypes;
    for (const QString& line :
         LinesAfterHeader(lines, kFileTypeSection, {kSearchDirSection, kExtraDirSection})) {
        const auto type =
            std::find_if(kFileTypeLines.begin(), kFileTypeLines.end(),
                         [&](const FileTypeLine& t) { return line == QLatin1String(t.Extension); });
        if (type != kFileTypeLines.end())
            Tick(lists.FileTypes, type->Box) = true;
        else
            otherTypes.append(line);
    }
    lists.OtherBox = otherTypes.join(" : ");
    lists.SearchFolders = LinesAfterHeader(lines, kSearchDirSection, {kExtraDirSection});
    lists.Exclusions = LinesAfterHeader(lines, kExtraDirSection, {});
    return lists;
}
