// The result page: page frame, the entries of one page, and the size and date texts.
#include "fendrik/core/result_page.h"

#include <algorithm>

#include "common/get_field.h"
#include "fendrik/core/index_read_guard.h"
#include "fendrik/core/result_line.h"
#include "fendrik/core/result_record.h"
#include "platform/text_helpers.h"

namespace {

// A field that is missing or not a number reads as 0, so a damaged line shows "0B" or "Hit
// Count:0" instead of stopping the page.
int NumberField(const QString& line, int n) { return platform::StrToIntDef(GetField(line, n), 0); }

// Whole units only: 1,000 bytes is still "1000B", 1,001 is "1kB".
QString SizeText(int size) {
    // Both tests are strict and the division truncates: 2,500,000 gives "2MB", while exactly
    // 1,000,000 gives "1000kB".
    if (size > 1'000'000) return QString::number(size / 1'000'000) + QStringLiteral("MB");
    if (size > 1'000) return QString::number(size / 1'000) + QStringLiteral("kB");
    return QString::number(size) + QStringLiteral("B");
}

// yyyymmdd as yyyy/mm/dd; any other field is shown as it stands.
QString DateText(const QString& date) {
    // Only the length is checked, not the digits: "12345678" becomes "1234/56/78" and a
    // seven-character field is shown escaped as it stands.
    if (date.size() != 8) return date.toHtmlEscaped();
    return (date.mid(0, 4) + QLatin1Char('/') + date.mid(4, 2) + QLatin1Char('/') + date.mid(6, 2))
        .toHtmlEscaped();
}

// Hit count, date and size are sorted ascending, so their pages list the list from its
// end; any other key (path among them) lists it from its start.
qsizetype ResultIndex(int sortKey, qsizetype count, qsizetype position) {
    // With 25 results and a numeric key, position 0 maps to index 24, so the page starts with the
    // largest value.
    const bool descending = IsNumericResultField(sortKey);
    return descending ? count - 1 - position : position;
}

// position + 1 is the number the user sees, while index is the line's place in ResultList, which
// the OPEN and SAVE links carry. The shown texts arrive already escaped and highlighted, so they
// are inserted as they stand.
void AddEntry(QStringList& lines, qsizetype position, qsizetype index, const QString& resultLine,
              const ShownRecord& shown) {
    const QString num = QString::number(index);
    lines += QString::number(position + 1) +
             QStringLiteral(".&nbsp; &nbsp; <A href=main.html?COM=OPEN&NUM=") + num +
             QLatin1Char('>') + QString::fromUtf8(shown.name) +
             QStringLiteral("</A>&nbsp; &nbsp; ");
    lines += QStringLiteral("<FONT SIZE=\"-1\"><A href=main.html?COM=SAVE&NUM=") + num +
             QStringLiteral(">(SAVE)</A></FONT>&nbsp; &nbsp; &nbsp; &nbsp; ");
    // The hit count comes from the result line, not from the stores.
    lines += QStringLiteral("<FONT color=#008000 SIZE=\"-1\">&nbsp;&nbsp;Hit Count:") +
             QString::number(NumberField(resultLine, kHitsField)) + QStringLiteral(" </FONT> <BR>");
    lines += QStringLiteral("<DIV class=\"ctby\">&nbsp;<FONT SIZE=\"-1\">") +
             QString::fromUtf8(shown.snippet) + QStringLiteral("</FONT></DIV>");
    lines += QStringLiteral("<FONT color=#008000 SIZE=\"-2\">&nbsp;") +
             QString::fromUtf8(shown.path) + QStringLiteral("<BR>");
    // Size and date are taken from the result line's copy of the index-list fields, so they need
    // no read from the stores.
    lines += SizeText(NumberField(resultLine, ResultLineField(kSizeField))) +
             QStringLiteral("&nbsp;&nbsp;-&nbsp;&nbsp;") +
             DateText(GetField(resultLine, ResultLineField(kDateField))) +
             QStringLiteral(" </FONT><P>");
}

}  // namespace

ResultPageLines BuildResultPage(SearchState& state, const PageSettings& pages,
                                CommandReplacementWait& wait) {
    ResultPageLines page;
    QStringList& lines = page.Lines;
    // The style gives highlighted keyword spans their colour and pads each snippet block.
    lines = PageHead(
        pages.PageTitle, {
                             QStringLiteral("<style TYPE=\"text/css\"><!--"),
                             QStringLiteral("span.keyword { color : #800000;}"),
                             QStringLiteral("div.ctby { padding-top:5px; padding-bottom:5px; }"),
                             QStringLiteral("--></style>"),
                         });
    lines += QStringLiteral("<BODY>");

    StoreFile textStore;
    StoreFile foldedStore;
    const IndexFileNames names = pages.IndexFiles();
    const QString& textPath = names.TextStore;
    const QString& foldedPath = names.FoldedStore;
    // Both stores are opened inside the callback so that OpenIndexAsOneSet can check them as one
    // set; an empty list reports that they could not be opened.
    page.Opening =
        OpenIndexAsOneSet(pages.FilterPath(QString()), wait, [&]() -> std::vector<OpenedIndexFile> {
            const bool textOpen = textStore.Open(textPath);
            const bool foldedOpen = foldedStore.Open(foldedPath);
            // Both Open calls run before this test, so a failure of the text store still lets the
            // folded store be tried.
            if (!textOpen || !foldedOpen) return {};
            return {{textStore.Handle(), textPath}, {foldedStore.Handle(), foldedPath}};
        });
    if (page.Opening != IndexOpening::Opened) {
        // The head written so far is dropped, so Lines is empty whenever Opening is not Opened, as
        // SaveResultPage expects.
        lines.clear();
        return page;
    }

    const qsizetype count = state.ResultList.size();
    // The product is taken in 64 bits so that a large page number times the page size cannot
    // overflow int.
    const qint64 first = qint64{state.CurrentPage} * state.PageSize;
    // A negative first position starts at 0. With page 2, page size 10 and 25 results, the loop
    // covers positions 20 to 24 and stops at the list's end.
    for (qint64 position = std::max<qint64>(first, 0);
         position < first + state.PageSize && position < count; ++position) {
        const qsizetype index = ResultIndex(state.SortKey, count, position);
        const QString resultLine = state.ResultList.at(index);
        ResultRecordPlace place;
        // The index-list fields sit one place further on in a result line, hence ResultLineField.
        place.textLen = NumberField(resultLine, ResultLineField(kTextLenField));
        place.pathLen = NumberField(resultLine, ResultLineField(kPathLenField));
        place.offset = NumberField(resultLine, ResultLineField(kOffsetField));
        place.firstHit = NumberField(resultLine, kFirstHitField);
        AddEntry(lines, position, index, resultLine,
                 ReadShownRecord(textStore, foldedStore, place, state));
    }
    lines += QStringLiteral("</BODY>");
    lines += QStringLiteral("</HTML>");
    return page;
}

int SaveResultPage(const ResultPageLines& page, const PageSettings& pages) {
    // Nothing is written, so the previous main.html stays in place.
    if (page.Opening != IndexOpening::Opened) return kPageNotWritten;
    return SavePage(pages.PagePath(QStringLiteral("main.html")), page.Lines);
}

int WriteResultPage(SearchState& state, const PageSettings& pages, CommandReplacementWait& wait) {
    // The page is built completely, index reads included, before anything is written to disk.
    return SaveResultPage(BuildResultPage(state, pages, wait), pages);
}
