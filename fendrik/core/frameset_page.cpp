// The frameset page: the page head and two frames, no body of its own.
#include "fendrik/core/frameset_page.h"

int WriteFramesetPage(const PageSettings& pages) {
    QStringList lines = PageHead(pages.PageTitle);
    lines += QStringLiteral("<FRAMESET ROWS=\"100,*\" BORDER=\"1\">");
    lines += QStringLiteral("<FRAME SRC=\"search.html\" NAME=\"FrTop\" SCROLLING=\"no\" NORESIZE>");
    lines += QStringLiteral("<FRAME SRC=\"main.html\" NAME=\"FrBody\">");
    lines += QStringLiteral("</FRAMESET>");
    lines += QStringLiteral("</HTML>");
    return SavePage(pages.PagePath(QStringLiteral("index.html")), lines);
}
