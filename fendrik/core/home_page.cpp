// The home page. Status lines are escaped before they go into the page: a document
// path in a progress line may hold "<" or "&", and it is shown as text, never as markup.
#include "fendrik/core/home_page.h"

#include <QFileInfo>

#include "common/index_format.h"
#include "platform/utf8_lines.h"

namespace {

QStringList FooterBlock(const QString& pageTitle) {
    return {
        QStringLiteral("<HR>"),
        QStringLiteral("<FONT color=#666666 SIZE=\"-1\">") + pageTitle.toHtmlEscaped() +
            QStringLiteral(": full-text search of the documents in your own folders.</FONT>"),
    };
}

// An empty first line (the mark of an update log) stays empty; a line that begins
// with "[" is a bracketed header and is set in bold; every other line ends in a break.
QString StatusPageLine(const QString& line, qsizetype position) {
    if (position == 0 && line.isEmpty()) return line;
    if (line.startsWith(kStatusHeaderStart)) return "<B> " + line.toHtmlEscaped() + " </B><BR>";
    return line.toHtmlEscaped() + QStringLiteral(" <BR>");
}

QStringList GuideLines() {
    return {
        QStringLiteral("<B>[Index is not created]</B><BR>"),
        QStringLiteral("<BR>"),
        QStringLiteral("Please create Index according to the following operation flow.<BR>"),
        QStringLiteral("<BR>"),
        QStringLiteral("- Click 'Setting' on this windows's menu.<BR>"),
        QStringLiteral("<BR>"),
        QStringLiteral("- Select 'Search File type' and set search file type.<BR>"),
        QStringLiteral("<BR>"),
        QStringLiteral("- Select 'Search Folder' and set search folder.<BR>"),
        QStringLiteral("<BR>"),
        QStringLiteral("- Click 'Update Index just now' button. Then Index will be created.<BR>"),
        QStringLiteral("<BR>"),
        QStringLiteral("- If necessary, set index auto update on 'System Setting'.<BR>"),
    };
}

}  // namespace

int WriteHomePage(const PageSettings& pages) {
    using State = platform::OptionalTextFile::State;
    const platform::OptionalTextFile status =
        platform::LoadUtf8LinesIfPresent(pages.StatusFilePath());
    if (status.state == State::Unreadable) return kPageWriteFailed;
    const QStringList& statusLines = status.lines;
    const IndexFileNames index = pages.IndexFiles();
    const bool hasIndex = status.state == State::Loaded || QFileInfo::exists(index.TextStore) ||
                          QFileInfo::exists(index.List) || QFileInfo::exists(index.FoldedStore);

    QStringList lines = PageHead(pages.PageTitle);
    lines += QStringLiteral("<BODY>");
    if (hasIndex) {
        for (qsizetype i = 0; i < statusLines.size(); ++i)
            lines += StatusPageLine(statusLines[i], i);
    } else {
        lines += GuideLines();
    }
    lines += FooterBlock(pages.PageTitle);
    lines += QStringLiteral("</BODY>");
    lines += QStringLiteral("</HTML>");
    return SavePage(pages.PagePath(QStringLiteral("main.html")), lines);
}
