// The search frame page. The count and sort lines depend on the search text alone,
// the pager on the number of results alone: after an index update has cleared the
// text, a page command still shows the pager of the results that are listed.
#include "fendrik/core/search_page.h"

#include <algorithm>

namespace {

QString PageLink(int page, const QString& text) {
    return QStringLiteral("<A href=\"index.html?page=") + QString::number(page) +
           QStringLiteral("\" target=\"_top\">") + text + QStringLiteral("</A>");
}

// One sort choice: plain text for the current key, a link for the others.
QString SortChoice(int key, int currentKey, const QString& caption) {
    if (key == currentKey) return QStringLiteral("&nbsp;&nbsp;") + caption;
    return QStringLiteral("&nbsp;&nbsp;<A href=\"index.html?sort=") + QString::number(key) +
           QStringLiteral("\" target=\"_top\">") + caption + QStringLiteral("</A>");
}

void AddCountAndSortLines(QStringList& lines, qsizetype count, int sortKey) {
    const QString ending = count < SearchState::kMaxResults
                               ? QStringLiteral("&nbsp;<BR>")
                               : QStringLiteral("&nbsp;(MAX. LIMIT)<BR>");
    lines += QStringLiteral("<FONT color=#666666 SIZE=\"-1\">&lt;Search Result&gt;&nbsp;&nbsp;") +
             QString::number(count) + ending;
    lines += QStringLiteral("&lt;Sort&gt;");
    lines += SortChoice(0, sortKey, QStringLiteral("Hit Count"));
    lines += SortChoice(1, sortKey, QStringLiteral("Path"));
    lines += SortChoice(4, sortKey, QStringLiteral("Size"));
    lines += SortChoice(2, sortKey, QStringLiteral("Date")) + QStringLiteral("</FONT>");
}

// Up to five pages before the current one and four after it, with previous and next
// links that do not depend on that window.
void AddPager(QStringList& lines, qsizetype count, int pageSize, int currentPage) {
    const int lastPage = static_cast<int>((count - 1) / pageSize);
    lines += QStringLiteral(
        "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;"
        "<font color=\"#666666\" size=\"-1\">&lt;Page.&gt;&nbsp;&nbsp;");
    if (currentPage > 0) lines += QStringLiteral("&nbsp;&nbsp") + PageLink(currentPage - 1, "&lt;");
    const int first = std::max(0, currentPage - 5);
    const int last = static_cast<int>(std::min<qint64>(qint64{currentPage} + 4, lastPage));
    for (int page = first; page <= last; ++page) {
        const QString shown = QString::number(page + 1);
        lines +=
            QStringLiteral("&nbsp;&nbsp;") + (page == currentPage ? shown : PageLink(page, shown));
    }
    if (currentPage < lastPage)
        lines += QStringLiteral("&nbsp;&nbsp;") + PageLink(currentPage + 1, "&gt;");
    lines += QStringLiteral("</font>");
}

}  // namespace

int WriteSearchPage(const SearchState& state, const PageSettings& pages) {
    QStringList lines = PageHead(pages.PageTitle);
    lines += QStringLiteral("<BODY>");
    lines += QStringLiteral("<FORM METHOD=GET ACTION=\"index.html?\" target=\"_top\">");
    lines += QStringLiteral("<INPUT TYPE=HIDDEN NAME=\"COM\" VALUE=\"SEARCH\" >");
    lines += QStringLiteral("<INPUT NAME=\"KEYWORD\" SIZE=35 MAXLENGTH=50 VALUE=\"") +
             state.KeywordText.toHtmlEscaped() + QStringLiteral("\">");
    lines += QStringLiteral("<INPUT TYPE=SUBMIT VALUE=\"Search\">");
    lines += QStringLiteral("</FORM>");
    const qsizetype count = state.ResultList.size();
    if (!state.KeywordText.isEmpty()) AddCountAndSortLines(lines, count, state.SortKey);
    if (state.PageSize > 0 && count > state.PageSize)
        AddPager(lines, count, state.PageSize, state.CurrentPage);
    lines += QStringLiteral("<HR>");
    lines += QStringLiteral("</BODY>");
    lines += QStringLiteral("</HTML>");
    return SavePage(pages.PagePath(QStringLiteral("search.html")), lines);
}
