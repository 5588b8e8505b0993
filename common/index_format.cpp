/*
 * Builds and parses the text formats declared in index_format.h. It gives the index folder and
 * file names, formats a document's list entry and its index-list line, and checks that a path fits
 * a line. It reads a line's record place in one pass with GetFields. It also reads the status file
 * back: where a progress line's path begins, and an UpdateLog's summary.
 */
#include "common/index_format.h"

#include <ctime>

#include "common/get_field.h"
#include "platform/local_time.h"
#include "platform/text_helpers.h"

QString IndexFolderOf(const QString& programFolder) {
    return programFolder + QLatin1String(kIndexFolderName);
}

QString WorkingFileName(const char* name) {
    return QLatin1String(kWorkingFilePrefix) + QLatin1String(name);
}

IndexFileNames IndexFileNamesIn(const QString& indexFolder) {
    return {indexFolder + QLatin1String(kIndexListFileName),
            indexFolder + QLatin1String(kTextStoreFileName),
            indexFolder + QLatin1String(kFoldedStoreFileName),
            indexFolder + WorkingFileName(kIndexListFileName),
            indexFolder + WorkingFileName(kTextStoreFileName),
            indexFolder + WorkingFileName(kFoldedStoreFileName)};
}

QString FileListEntry(const QString& path, qint64 lastWriteSeconds, quint64 size) {
    const std::time_t seconds = static_cast<std::time_t>(lastWriteSeconds);
    std::tm utc{};
    // The date and time are UTC, not local time. For example, lastWriteSeconds 5 gives
    // ";;19700101;;00005": the hour is printed as "0", and minutes and seconds take two digits
    // each.
    gmtime_r(&seconds, &utc);
    // The size field holds the low 32 bits only, as the list has always stored it.
    const unsigned lowBits = static_cast<quint32>(size);
    return path + QString::asprintf(";;%d%02d%02d;;%d%02d%02d;;%u", utc.tm_year + 1900,
                                    utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min,
                                    utc.tm_sec, lowBits);
}

QByteArray IndexListLine(const QString& entry, qint32 textLen, qint32 pathLen, qint32 offset) {
    QByteArray line = entry.toUtf8();
    // The numbers are written in decimal, with a "-" for a negative one. CR LF ends the line.
    line += ";;" + QByteArray::number(textLen) + ";;" + QByteArray::number(pathLen) + ";;" +
            QByteArray::number(offset) + "\r\n";
    return line;
}

bool IsRepresentablePath(const QString& path) {
    // A final ";" would join the ";;" after the path and move the field boundary.
    if (path.contains(QLatin1String(";;")) || path.endsWith(QLatin1Char(';')) ||
        path.contains(QLatin1Char('\r')) || path.contains(QLatin1Char('\n')))
        return false;
    // The limit counts UTF-8 bytes, not characters. A path of 4095 bytes passes and one of 4096
    // does not.
    return path.toUtf8().size() <= kMaxPathBytes;
}

RecordPlace ReadRecordPlace(QByteArrayView line) {
    // This guard keeps the three fields adjacent, so one GetFields call from kTextLenField fills
    // all of them in order.
    static_assert(kPathLenField == kTextLenField + 1 && kOffsetField == kTextLenField + 2);
    QByteArrayView fields[3];
    // A missing or non-numeric field reads as 0.
    GetFields(line, kTextLenField, fields);
    return {platform::StrToIntDef(fields[0], 0), platform::StrToIntDef(fields[1], 0),
            platform::StrToIntDef(fields[2], 0)};
}

QString ProgressMessageLead(int number, int count) {
    return QLatin1String(kProgressLeadOpening) + QString::number(number) + QLatin1Char('/') +
           QString::number(count) + QLatin1String(kProgressLeadClosing);
}

namespace {

// Past text at from when it stands there, else none.
std::optional<qsizetype> Past(QStringView line, qsizetype from, const QString& text) {
    // If from is past the end, mid gives an empty view, so any non-empty text fails to match.
    if (!line.mid(from).startsWith(text)) return std::nullopt;
    return from + text.size();
}

// Past one or more decimal digits at from, else none.
std::optional<qsizetype> PastDigits(QStringView line, qsizetype from) {
    qsizetype at = from;
    while (at < line.size() && line[at] >= u'0' && line[at] <= u'9') ++at;
    if (at == from) return std::nullopt;
    return at;
}

}  // namespace

std::optional<qsizetype> ProgressLinePathStart(const QString& line) {
    // Read by the same pieces as the line is written with: the stamp, the blanks, the lead.
    if (!platform::StartsWithStamp(line)) return std::nullopt;
    // The stamp is taken to be as many characters long as kStampFormat. StartsWithStamp has
    // checked the line's start first.
    std::optional<qsizetype> at = QLatin1StringView(platform::kStampFormat).size();
    at = Past(line, *at, QString(kProgressLineBlanks, u' '));
    if (at) at = Past(line, *at, QLatin1String(kProgressLeadOpening));
    if (at) at = PastDigits(line, *at);
    if (at) at = Past(line, *at, QStringLiteral("/"));
    if (at) at = PastDigits(line, *at);
    if (at) at = Past(line, *at, QLatin1String(kProgressLeadClosing));
    // Each step fails as soon as one piece is missing. For a stamp followed by "  Create index...
    // (3/10)   /a/b", this returns the position of "/a/b".
    return at;
}

// A StatusLine starts with a time stamp, so an empty first line marks an UpdateLog.
bool IsUpdateLog(const QStringList& lines) { return !lines.isEmpty() && lines.first().isEmpty(); }

std::optional<QString> UpdateLogSummary(const QStringList& lines) {
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (platform::Trim(lines.at(i)) != QLatin1String(kUpdateLogMarker)) continue;
        // Only the first marker line counts. A marker on the last line gives an empty summary, not
        // none.
        return i + 1 < lines.size() ? lines.at(i + 1) : QString();
    }
    return std::nullopt;
}
