#include "quorvel/index_files.h"

#include <QFile>
#include <QFileInfo>
#include <array>
#include <ctime>

#include "platform/file_ops.h"
#include "platform/utf8_lines.h"

QString FileListEntry(const QString& path, qint64 lastWriteSeconds, quint64 size) {
    const std::time_t seconds = static_cast<std::time_t>(lastWriteSeconds);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    // The size field holds the low 32 bits only, as the list has always stored it.
    const unsigned lowBits = static_cast<quint32>(size);
    return path + QString::asprintf(";;%d%02d%02d;;%d%02d%02d;;%u", utc.tm_year + 1900,
                                    utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min,
                                    utc.tm_sec, lowBits);
}

QByteArray IndexListLine(const QString& entry, qint32 textLen, qint32 pathLen, qint32 offset) {
    QByteArray line = entry.toUtf8();
    line += ";;" + QByteArray::number(textLen) + ";;" + QByteArray::number(pathLen) + ";;" +
            QByteArray::number(offset) + "\r\n";
    return line;
}

bool IsRepresentablePath(const QString& path) {
    // A final ";" would join the ";;" after the path and move the field boundary.
    if (path.contains(QLatin1String(";;")) || path.endsWith(QLatin1Char(';')) ||
        path.contains(QLatin1Char('\r')) || path.contains(QLatin1Char('\n')))
        return false;
    return path.toUtf8().size() <= kMaxPathBytes;
}

std::optional<WorkingFile> CreateWorkingFiles(const IndexFileNames& names) {
    RecoverInterruptedReplacement(names);
    const std::array<std::pair<const QString*, WorkingFile>, 3> order{{
        {&names.WorkingTextStore, WorkingFile::TextStore},
        {&names.WorkingList, WorkingFile::List},
        {&names.WorkingFoldedStore, WorkingFile::FoldedStore},
    }};
    // Owner-only: the files will hold the text and the paths of the user's documents.
    for (const auto& [name, which] : order)
        if (!platform::CreateEmptyOwnerOnlyFile(*name)) return which;
    return std::nullopt;
}

QStringList LoadOldIndexList(const IndexFileNames& names) {
    RecoverInterruptedReplacement(names);
    if (!QFileInfo::exists(names.List)) return {};
    try {
        return platform::LoadUtf8Lines(names.List);
    } catch (const platform::FileOpenError&) {
        return {};
    }
}

void DeleteWorkingFiles(const IndexFileNames& names) {
    platform::RemoveFileIfPresent(names.WorkingList);
    platform::RemoveFileIfPresent(names.WorkingTextStore);
    platform::RemoveFileIfPresent(names.WorkingFoldedStore);
}
