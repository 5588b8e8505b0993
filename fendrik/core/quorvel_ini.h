// filter/quorvel.ini as the search program keeps it: the index builder's settings
// (full rebuild or update, file types, search folders, exclusions), written whole by
// the settings dialog's OK and read back whenever the dialog is shown. The index
// builder reads the same file with rules of its own; the layout written here is the
// one it relies on: the four headers alone on their lines and in rank order, lower-case
// extensions with their dot, one entry per line, UTF-8, CR LF after every line.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>

// The eleven file-type check boxes of the settings dialog, in their own order.
enum class FileTypeBox { Doc, Xls, Ppt, Docx, Xlsx, Pptx, Pdf, Html, Rtf, Txt, Eml };
inline constexpr int kFileTypeBoxCount = 11;
using FileTypeTicks = std::array<bool, kFileTypeBoxCount>;

struct FileTypeLine {
    const char* Extension;
    FileTypeBox Box;
};
// The [FileType] lines a ticked box stands for, in the order they are written and
// matched: four boxes stand for two lines each, and those lines are not adjacent.
extern const std::array<FileTypeLine, 15> kFileTypeLines;

// What the dialog shows of quorvel.ini. The [Common] section is not among it: the
// "Rebuild Index" box keeps its own state between showings.
struct QuorvelIniLists {
    FileTypeTicks FileTypes{};
    QString OtherBox;  // further extensions, separated by ":"
    QStringList SearchFolders;
    QStringList Exclusions;
};

// The path of the file below the program folder (which ends with "/").
QString QuorvelIniPath(const QString& programFolder);

// The Other box's text split into the extensions it names: pieces between ":" that
// hold a "." once trimmed, lower-cased. Text after the last piece with a "." is dropped.
QStringList OtherExtensionPieces(const QString& otherBox);

// The Other box's text in its normal form: its pieces joined by " : ".
QString NormalOtherBoxText(const QString& otherBox);

// The whole file as OK writes it.
QByteArray QuorvelIniBytes(bool rebuildIndex, const QuorvelIniLists& lists);

// Replaces the file with QuorvelIniBytes, readable by its owner alone (it names the
// user's folders and documents) whatever the umask. On failure (folder missing or not writable,
// file read-only) returns false and leaves any old file as it was.
bool WriteQuorvelIni(const QString& path, bool rebuildIndex, const QuorvelIniLists& lists);

// The dialog's reading of the file's lines: headers compared whole and case-sensitive,
// empty lines skipped, file types that match no box collected in the Other box, list
// entries kept as they stand and in file order, duplicates included.
QuorvelIniLists QuorvelIniListsFromLines(const QStringList& lines);
