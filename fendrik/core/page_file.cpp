// Shared pieces of the page writers: page locations, the page head, escaping, saving.
#include "fendrik/core/page_file.h"

#include "platform/atomic_file.h"
#include "platform/utf8_lines.h"

QString PageSettings::PagePath(const QString& name) const {
    return ProgramFolder + QStringLiteral("page/") + name;
}

QString PageSettings::FilterPath(const QString& name) const {
    return IndexFolderOf(ProgramFolder) + name;
}

QString PageSettings::StatusFilePath() const { return FilterPath(QLatin1String(kStatusFileName)); }

IndexFileNames PageSettings::IndexFiles() const { return IndexFileNamesIn(FilterPath(QString())); }

void AppendEscapedUtf8(QByteArray& out, const char* bytes, qsizetype length) {
    qsizetype plainStart = 0;
    for (qsizetype i = 0; i < length; ++i) {
        const char* reference = nullptr;
        switch (bytes[i]) {
            case '&':
                reference = "&amp;";
                break;
            case '<':
                reference = "&lt;";
                break;
            case '>':
                reference = "&gt;";
                break;
            case '"':
                reference = "&quot;";
                break;
            default:
                continue;
        }
        out.append(bytes + plainStart, i - plainStart);
        out.append(reference);
        plainStart = i + 1;
    }
    out.append(bytes + plainStart, length - plainStart);
}

QStringList PageHead(const QString& pageTitle, const QStringList& extraHeadLines) {
    QStringList lines{
        QStringLiteral("<HTML>"),
        QStringLiteral("<HEAD>"),
        QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">"),
        QStringLiteral("<TITLE>") + pageTitle.toHtmlEscaped() + QStringLiteral("</TITLE>"),
    };
    lines += extraHeadLines;
    lines += QStringLiteral("</HEAD>");
    return lines;
}

int SavePage(const QString& path, const QStringList& lines) {
    // A page shows the search text, or the paths and snippets of the user's documents.
    // It is rebuilt on every command, so waiting on the window's thread for its bytes to
    // reach the disk would buy nothing: after a power cut the next command writes it anew.
    return platform::WriteFileAtomicallyWithoutSync(path, platform::JoinUtf8LinesWithBom(lines),
                                                    platform::FileAccess::OwnerOnly)
               ? kPageWritten
               : kPageWriteFailed;
}
